// SPDX-License-Identifier: GPL-3.0-or-later
// How a game ends: the readiness check after every put-down at the shelter, the
// win with its cheer (and the closing show for a decorated shelter at levels 2 and
// 3), and the loss with the scores and the offer to try again.
#include <cstddef>
#include <utility>

#include "core/clock.h"
#include "core/game.h"
#include "flow/winter.h"
#include "graphics/draw.h"
#include "sound/sound.h"
#include "text/input.h"
#include "text/questions.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/objects.h"
#include "world/places.h"

namespace kessamoor {

namespace {

constexpr int16_t FOOD_FOR_WINTER = 100;
constexpr int16_t FIREWOOD_FOR_WINTER = 250;
constexpr int16_t FIREWOOD_WITH_CAPE = 100;
constexpr int16_t FLOWERS_TO_DECORATE = 15;
// Flowers left at the shelter of a decorated win.
constexpr int16_t FLOWERS_OF_DECORATED_WIN = 20;

// Everything but the fire: enough food stored, and enough firewood (less of it
// with the cape done).
bool stores_ready(const GameState& s) {
  const int16_t wood_needed = s.cape_points >= CAPE_DONE ? FIREWOOD_WITH_CAPE : FIREWOOD_FOR_WINTER;
  return s.food_stored >= FOOD_FOR_WINTER && s.firewood >= wood_needed;
}

// A game over without a new one takes one more key and then ends the program.
void game_over(Game& g) {
  wait_key(g);
  g.level_over = 1;
  g.quit_program = 1;
}

void lose(Game& g) {
  show_scores(g);
  if (ask(g, question::AGAIN) == 'y') {
    g.quit_program = 0;
    g.level_over = 1;
    return;
  }
  game_over(g);
}

void win(Game& g) {
  if (count_here(g, OBJ_FLOWERS) >= FLOWERS_TO_DECORATE) {
    say(g,
        "Hurray! Nirra is ready for winter, and\n"
        "she even decorated her shelter!");
    pause_ticks(g, 70);
    if (g.level >= 2) closing_show(g);
  } else {
    say(g,
        "Hurray! Nirra has survived the winter\n"
        "with your help!");
    pause_ticks(g, 70);
  }
  clear_screen(g.screen, 0);
  say_at(g, 16, 11, "The End");
  game_over(g);
}

// At levels 2 and 3 a shelter can be decorated first: with fewer than 15 flowers
// the player may send Nirra to fetch more.
void win_at_shelter(Game& g, int16_t flowers) {
  if (g.level == 1) {
    set_count(g, g.current_place, OBJ_FLOWERS, 0);
    end_game(g, OUTCOME_WON);
    return;
  }
  if (flowers >= FLOWERS_TO_DECORATE) {
    set_count(g, g.current_place, OBJ_FLOWERS, FLOWERS_OF_DECORATED_WIN);
    end_game(g, OUTCOME_WON);
    return;
  }
  text_clear(g);
  const Question& q = flowers == 0 ? question::FLOWERS : question::MORE_FLOWERS;
  if (ask(g, q) == 'n') end_game(g, OUTCOME_WON);
}

}  // namespace

void check_ready_for_winter(Game& g) {
  const int16_t flowers = static_cast<int16_t>(count_here(g, OBJ_FLOWERS) +
                                               g.held[static_cast<std::size_t>(OBJ_FLOWERS)]);
  if (!at_own_shelter(g)) return;
  if (!stores_ready(g)) return;
  if (g.fire_logs > 0) {
    win_at_shelter(g, flowers);
  } else {
    text_clear(g);
    say(g,
        "Nirra still needs to light a fire\n"
        "for the winter.");
  }
}

void end_game(Game& g, int16_t outcome) {
  forget_keys(g);
  if (outcome == OUTCOME_WON) {
    win(g);
  } else {
    lose(g);
  }
}

void run_requested_ending(Game& g) {
  switch (std::exchange(g.ending_request, EndingRequest::NONE)) {
    case EndingRequest::NONE:
      break;
    case EndingRequest::CHECK_WINTER:
      check_ready_for_winter(g);
      break;
    case EndingRequest::LOST:
      end_game(g, OUTCOME_LOST);
      break;
  }
}

}  // namespace kessamoor
