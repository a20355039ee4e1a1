// SPDX-License-Identifier: GPL-3.0-or-later
// Chopping wood in the Clearing: six strokes of the hatchet at a tree fell a log.
#include "core/game.h"
#include "sound/sound.h"
#include "survival/survival.h"
#include "text/window.h"
#include "world/objects.h"
#include "world/source_counts.h"

namespace kessamoor {

int16_t at_a_tree(int16_t x, int16_t y) {
  // The sums wrap as 16-bit values, as the game has always worked them.
  const auto across = static_cast<int16_t>(5 * x + 3 * y);
  const auto down = static_cast<int16_t>(3 * y - 5 * x);
  const bool too_far = y >= 60 && across > 360 && down > -1025;
  return too_far ? 0 : 1;
}

namespace {

int16_t things_besides_hatchet(const GameState& s) {
  int16_t sum = 0;
  for (int16_t id = 0; id < OBJECT_SLOTS; ++id)
    if (id != OBJ_HATCHET) sum = static_cast<int16_t>(sum + s.held[static_cast<std::size_t>(id)]);
  return sum;
}

}  // namespace

void chop_wood(Game& g, int16_t& chop_count) {
  const int16_t others = things_besides_hatchet(g);
  if (g.summer_food < SUMMER_FOOD_NEEDED) {
    say(g, "Nirra is hungry.");
    return;
  }
  if (g.held[OBJ_HATCHET] <= 0) {
    say(g,
        "Nirra must be holding the hatchet\n"
        "to chop wood.");
    return;
  }
  if (others > 0) {
    say(g,
        "Nirra cannot chop wood while she is\n"
        "holding other things.");
    return;
  }
  if (!at_a_tree(g.figure_x, g.figure_y)) {
    say(g,
        "Nirra is not close enough to a tree\n"
        "to chop wood.");
    return;
  }
  ++chop_count;
  if (chop_count >= 6) {
    say(g, "A log is at Nirra's feet.");
    add_here(g, OBJ_LOGS, 1);  // chopping happens only in the Clearing
    chop_count = 0;
    return;
  }
  say(g, "CHOP");
  play_tune(g, chop_tune);
}

}  // namespace kessamoor
