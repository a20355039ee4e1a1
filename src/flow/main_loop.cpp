// SPDX-License-Identifier: GPL-3.0-or-later
// The program's spine: one game after another, one place after another.
#include "core/game.h"
#include "flow/flow.h"
#include "graphics/draw.h"
#include "keyboard/keyboard.h"
#include "text/window.h"
#include "world/places_table.h"

namespace kessamoor {

namespace {

// The place message that starts every visit.
void announce_visit(Game& g) {
  text_clear(g);
  const PlaceWords& to = PLACE_WORDS[static_cast<std::size_t>(g.current_place)];
  if (g.previous_place == PLACE_NONE) {
    say(g, "%s", tr(g, to.going));
  } else {
    const PlaceWords& from = PLACE_WORDS[static_cast<std::size_t>(g.previous_place)];
    say(g, from.leaving, tr(g, to.destination));
  }
}

void play_one_game(Game& g, int16_t first_time) {
  clear_screen(g.screen, 0);
  // The whole 320 by 200 screen, for the intro and title pages. setup_game narrows this to rows 0
  // to 167 before play starts.
  set_clip_rect(g.screen, 0, 0, 319, 199);
  setup_game(g, first_time);
  const Place& paths = place(g, PATHS);
  set_palette(g.screen, paths.palette, paths.intensity, paths.background);
  // PLACE_NONE differs from PATHS, so run_turn_loop takes the first visit as a change of place and
  // runs enter_place, which loads the picture and then sets previous_place to PATHS.
  g.previous_place = PLACE_NONE;
  g.current_place = PATHS;
  g.level_over = 0;
  while (g.level_over == 0) {
    announce_visit(g);
    // Counted before the visit runs: setup_game left 0 here, so the first visit is number 1, which
    // put_figure_in tests before walking Nirra up from the bottom edge.
    g.visit_count = static_cast<int16_t>(g.visit_count + 1);
    if (g.level_over == 0) run_turn_loop(g);
  }
}

}  // namespace

int game_main(Game& g) {
  int16_t first_time = 1;
  set_graphics_mode(g.screen);
  keyboard_install(g.keyboard);
  g.quit_program = 0;
  while (g.quit_program == 0) {
    play_one_game(g, first_time);
    first_time = 0;
  }
  keyboard_remove(g.keyboard);
  return 0;
}

int run_game(Game& g) {
  try {
    return game_main(g);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace kessamoor
