// SPDX-License-Identifier: GPL-3.0-or-later
// One visit of one place: draw it, put Nirra in, then read and carry out commands
// until she leaves, the game ends or the player quits.
#include "core/clock.h"
#include "core/game.h"
#include "flow/flow.h"
#include "flow/winter.h"
#include "graphics/figure.h"
#include "graphics/picture.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/questions.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/places.h"

namespace kessamoor {

namespace {

// What the loop keeps for one visit.
struct Visit {
  int16_t chop_count = 0;
  int16_t danger_pending = 0;
  uint32_t danger_deadline = 0;
  uint32_t last_command_tick = 0;
};

void enter_place(Game& g) {
  pause_ticks(g, 30);  // the place being left stays on the screen meanwhile
  g.target_kind = TARGET_NONE;
  show_targets(g, HIDE);
  show_tool(g, HIDE, g.here_tool_id);
  show_figure(g, HIDE);
  forget_keys(g);
  const Place& place = here(g);
  clear_screen(g.screen, 0);
  set_palette(g.screen, place.palette, place.intensity, place.background);
  load_screen_picture(g.platform.read_data(place.picture_file), g.screen);
  g.figure_shown = 0;
  g.figure_x = FIGURE_UNPLACED;
  g.figure_y = -1;
  place_entry_upkeep(g);
  g.previous_place = g.current_place;
}

// On the first visit of a game Nirra walks up into the picture from its bottom edge.
void put_figure_in(Game& g) {
  if (g.visit_count == 1 && g.current_place != FOXS_DEN) {
    for (int16_t y = 160; y >= 102; y = static_cast<int16_t>(y - 2)) {
      move_figure(g, 150, y, FACING_LEFT);
      g.platform.frame();
    }
    return;
  }
  const Place& place = here(g);
  move_figure(g, place.entry_x, place.entry_y, FACING_LEFT);
}

void start_clocks(Game& g, Visit& v) {
  v.danger_pending = choose_danger(g);
  if (v.danger_pending == 1) {
    v.danger_deadline = read_ticks(g) + static_cast<uint32_t>(random_below(g, 1500)) + 150u;
  } else {
    random_below(g, 1000);  // drawn and not used
  }
  v.chop_count = 0;
  v.last_command_tick = read_ticks(g);
}

enum class Waited { KEY, LEFT };

// Polls for a key, keeping the fox and the clocks going; LEFT when the dangerous
// animal came and Nirra left or the game ended.
Waited wait_for_key(Game& g, Visit& v) {
  for (;;) {
    if (key_waiting(g) == 1) return Waited::KEY;
    fox_step(g);
    if (g.key_pushed_back == 1) return Waited::KEY;
    if (v.danger_pending == 1 && tick_reached(g, v.danger_deadline)) {
      animal_attack(g);
      run_requested_ending(g);
      v.danger_pending = 0;
      if (g.level_over == 1 || g.current_place != g.previous_place) return Waited::LEFT;
    }
    g.platform.idle();
  }
}

// Walks one step; true when Nirra has left the place.
bool walk(Game& g, int16_t key) {
  g.aiming = 0;
  const int16_t d = walk_step(g, key);
  if (d == -1) return false;
  follow_exit(g, d);
  return true;
}

void not_a_command(Game& g) {
  forget_keys(g);
  say(g,
      "Nirra does not know what you want her\n"
      "to do.");
}

// "o" and "p" aim left and right.
void aim_command(Game& g, int16_t key) {
  text_clear(g);
  if (g.target_kind == TARGET_NONE) {
    say(g, "There is nothing to aim at here.");
  } else {
    aim(g, key);
  }
}

// "r" lets the shot fly; keys typed ahead are forgotten whatever happens.
void release_command(Game& g) {
  text_clear(g);
  if (g.target_kind == TARGET_NONE) {
    say(g, "There is nothing to aim at here.");
  } else if (g.aiming == 1) {
    release_shot(g);
  } else {
    say(g, "Nirra is not aiming at anything.");
  }
  forget_keys(g);
}

// Carries out one command; true when the visit is over.
bool carry_out(Game& g, Visit& v, int16_t key) {
  switch (key) {
    case 'c':
      if (g.current_place == CLEARING) {
        chop_wood(g, v.chop_count);
      } else {
        say(g, "There is nothing to chop here.");
      }
      return false;
    case 'd':
      g.aiming = 0;
      put_down(g);
      run_requested_ending(g);
      return false;
    case 'h':
      show_holding(g);
      return false;
    case 'i':
    case 'j':
    case 'k':
    case 'm':
      return walk(g, key);
    case 'l':
      look_around(g);
      return false;
    case 'o':
    case 'p':
      aim_command(g, key);
      return false;
    case 'r':
      release_command(g);
      return false;
    case 'q':
      text_clear(g);
      if (ask(g, question::QUIT) == 'y') {
        g.level_over = 1;
        g.quit_program = 1;
        return true;
      }
      return false;
    case 's':
      show_scores(g);
      return false;
    case 'u':
      g.aiming = 0;
      pick_up(g);
      return false;
    default:
      not_a_command(g);
      return false;
  }
}

void chops_lost(Game& g, Visit& v) {
  text_clear(g);
  say(g,
      "You have to chop more than that\n"
      "to chop through a piece of wood.");
  v.chop_count = 0;
}

}  // namespace

void run_turn_loop(Game& g) {
  if (g.current_place != g.previous_place) {
    weather_step(g);
    if (g.level_over == 1) return;
    enter_place(g);
  }
  put_figure_in(g);
  Visit v;
  start_clocks(g, v);
  while (g.level_over == 0) {
    if (wait_for_key(g, v) == Waited::LEFT) return;
    const int16_t key = wait_command_key(g);
    // Six "c" in a row fell a log; any other key costs the chops and is dropped.
    if (key != 'c' && v.chop_count > 0) {
      chops_lost(g, v);
      continue;
    }
    while (ticks_since(g, v.last_command_tick + 2) <= 0) g.platform.idle();
    v.last_command_tick = read_ticks(g);
    if (g.current_place == FOXS_DEN) fox_reminder(g);
    if (carry_out(g, v, key)) return;
  }
}

}  // namespace kessamoor
