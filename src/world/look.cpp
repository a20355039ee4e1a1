// SPDX-License-Identifier: GPL-3.0-or-later
// The commands "h", "l" and "s": what Nirra holds, what lies here for her to pick
// up, and the three winter scores. The lists are packed by the list line and added
// under what the window already shows.
#include <cstddef>

#include "core/game.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/objects.h"

namespace kessamoor {

namespace {

// Water and the mirror are never listed.
constexpr int16_t LAST_LISTED = OBJ_FLOWERS;

}  // namespace

void show_holding(Game& g) {
  say(g, "Nirra is holding:");
  list_clear(g);
  bool any = false;
  for (int16_t o = OBJ_BERRIES; o <= LAST_LISTED; ++o) {
    const int16_t n = g.held[static_cast<std::size_t>(o)];
    if (n <= 0) continue;
    list_add_count(g, words_for(o).listed, n);
    any = true;
  }
  if (!any) list_add(g, " nothing");
  list_flush(g);
}

// Endless sources are there to be used, not counted: they are not listed.
void look_around(Game& g) {
  const Place& place = here(g);
  list_clear(g);
  list_add(g, "Nirra sees");
  bool any = false;
  for (int16_t o = OBJ_BERRIES; o <= LAST_LISTED; ++o) {
    const int16_t n = place.object_count[static_cast<std::size_t>(o)];
    if (n <= 0 || n == UNLIMITED) continue;
    list_add_count(g, words_for(o).listed, n);
    any = true;
  }
  if (!any) list_add(g, " nothing to pick up.");
  list_flush(g);
}

void show_scores(Game& g) {
  text_clear(g);
  say(g,
      "Nirra has %d points of firewood,\n"
      "%d pts of food stored for the winter,\n"
      "and %d points toward her cape.",
      g.firewood, g.food_stored, g.cape_points);
}

}  // namespace kessamoor
