// SPDX-License-Identifier: GPL-3.0-or-later
// The fox of the den: it keeps an untamed distance, and comes for an apple after ten
// quiet seconds if Nirra lives in its cave.
#include <cstdlib>

#include "core/clock.h"
#include "core/game.h"
#include "graphics/figure.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/window.h"
#include "world/places_table.h"

namespace kessamoor {

namespace {

constexpr int32_t PATIENCE_TICKS = 180;  // about ten seconds without a key
constexpr int32_t APPROACH_STEP_TICKS = 4;

bool fox_can_be_tamed(const Game& g) {
  return g.fox_state == 0 && g.current_place == FOXS_DEN && g.cave_chosen == 1 &&
         g.held[OBJ_APPLE] >= 1;
}

// True once the player has let the fox alone long enough; false if a key came first.
bool quiet_long_enough(Game& g) { return !key_within(g, PATIENCE_TICKS); }

float add(float s, double d) { return static_cast<float>(static_cast<double>(s) + d); }

void fox_tamed(Game& g) {
  g.fox_state = 1;
  pause_ticks(g, 20);
  g.held[OBJ_APPLE] = static_cast<int16_t>(g.held[OBJ_APPLE] - 1);
  text_clear(g);
  say(g,
      "CHOMP...CHOMP...CHOMP...\n"
      "The fox enjoyed that very much\n"
      "and is her friend for life.");
  pause_ticks(g, 100);
  show_animal(g, ANIMAL_FOX, HIDE);
  g.animal_x = DEN_X;
  g.animal_y = DEN_Y;
  show_animal(g, ANIMAL_FOX, SHOW);
  text_clear(g);
  say(g,
      "Now the fox will help Nirra by keeping\n"
      "dangerous animals away from their cave.");
}

void fox_runs_back(Game& g, float s) {
  text_clear(g);
  say(g,
      "Nirra scared the fox.  Now she will\n"
      "have to start all over again.");
  while (s > 0.0F) {
    if (s < 0.05F) s = 0.0F;
    animal_step(g, ANIMAL_FOX, s, DEN_X, DEN_Y);
    pause_ticks(g, 2);  // also forgets the key that scared it
    s = add(s, -0.05);
  }
}

}  // namespace

void fox_step(Game& g) {
  if (!fox_can_be_tamed(g)) return;
  if (!quiet_long_enough(g)) return;
  float s = 0.01F;
  bool scared = false;
  while (s < 1.0F && !scared) {
    if (animal_step(g, ANIMAL_FOX, s, DEN_X, DEN_Y) == 1) break;
    scared = key_within(g, APPROACH_STEP_TICKS);
    s = add(s, 0.02);
  }
  if (scared) {
    fox_runs_back(g, s);
  } else {
    fox_tamed(g);
  }
}

void fox_bite_check(Game& g, int16_t key) {
  if (g.fox_state == 1) return;
  const int cx = g.figure_x + g.figure_max_w / 2;
  const int cy = g.figure_y + g.figure_max_h / 2;
  const int dx = std::abs(cx - g.animal_x);
  const int dy = std::abs(cy - g.animal_y);
  if (g.figure_max_w < 30 && (dx > 45 || dy > 35)) return;
  if (dx > 60 || dy > 50) return;

  // The message opens with a blank line of its own.
  say(g,
      "\nNirra cannot get any closer to the fox.\n"
      "It will bite her.");
  const int16_t x = g.figure_x, y = g.figure_y;
  switch (key) {
    case 'i':
      move_figure(g, x, static_cast<int16_t>(y + 2), g.figure_facing);
      break;
    case 'j':
      move_figure(g, static_cast<int16_t>(x + 4), y, FACING_RIGHT);
      break;
    case 'k':
      move_figure(g, static_cast<int16_t>(x - 4), y, FACING_LEFT);
      break;
    case 'm':
      move_figure(g, x, static_cast<int16_t>(y - 2), g.figure_facing);
      break;
    default:
      break;
  }
  forget_keys(g);
}

void fox_reminder(Game& g) {
  // Counted once per command in the den, so the reminder comes with the fifteenth.
  g.fox_reminder_count = static_cast<int16_t>(g.fox_reminder_count + 1);
  if (g.fox_reminder_count >= 15 && g.cave_chosen == 1 && g.fox_state == 0 &&
      g.held[OBJ_APPLE] <= 0) {
    say(g, "Nirra needs an apple to tame the fox.");
    g.fox_reminder_count = 0;
  }
}

}  // namespace kessamoor
