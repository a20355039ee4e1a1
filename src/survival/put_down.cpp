// SPDX-License-Identifier: GPL-3.0-or-later
// The command "d": away from the shelter Nirra lays down all she carries of one
// object; at her own shelter food is stored for the winter (rabbits also make her
// cape) and logs go onto the lean-to, the woodpile or the fire. Every put-down that
// got as far as an object word ends with the readiness check.
#include <cstddef>

#include "core/clock.h"
#include "core/game.h"
#include "graphics/figure.h"
#include "survival/survival.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/objects.h"
#include "world/places.h"
#include "world/source_counts.h"

namespace kessamoor {

namespace {

constexpr int16_t CAPE_POINTS_PER_RABBIT = 10;
constexpr int16_t CAPE_X = 60;
constexpr int16_t CAPE_Y = 60;
constexpr int16_t STORE_FULL = 100;

void refuse_not_held(Game& g) {
  forget_keys(g);
  say(g, "Nirra cannot put that down because she\nisn't holding it.");
}

// She always puts down all she carries of the object.
void lay_down(Game& g, int16_t object, int16_t n) {
  say_count(g, words_for(object).put_down, n);
  add_here(g, object, n);
  g.held[static_cast<std::size_t>(object)] = 0;
}

void finish_cape(Game& g) {
  show_sprite(g, SHOW, CAPE_X, CAPE_Y, g.cape_picture, g.cape_background);
  say(g, "Nirra has finished making her cape!");
  g.cape_finished = 1;
}

// Stored food counts in points and does not lie in the place.
void store_food(Game& g, int16_t food, int16_t n) {
  const FoodKind& kind = g.food_kinds[static_cast<std::size_t>(food)];
  g.food_stored = static_cast<int16_t>(g.food_stored + n * kind.points);
  say_count(g,
            NP_("Nirra now has %d points of food for\nthe winter.",
                "Nirra now has %d points of food for\nthe winter."),
            g.food_stored);
  if (food == OBJ_RABBITS) {
    g.cape_points = static_cast<int16_t>(g.cape_points + CAPE_POINTS_PER_RABBIT * n);
    if (g.cape_finished == 0 && g.cape_points >= CAPE_DONE) finish_cape(g);
  }
  g.held[static_cast<std::size_t>(food)] = 0;
  // A moment to take in a full store before anything else happens.
  if (g.food_stored >= STORE_FULL) pause_ticks(g, 120);
}

void put_down_object(Game& g, int16_t object) {
  const int16_t n = g.held[static_cast<std::size_t>(object)];
  if (object == OBJ_WATER) {
    say(g, "Nirra cannot put down water.");
  } else if (n <= 0) {
    refuse_not_held(g);
  } else if (object == OBJ_LOGS && at_own_shelter(g)) {
    place_logs(g);
  } else if (object <= OBJ_RABBITS && at_own_shelter(g)) {
    store_food(g, object, n);
  } else {
    lay_down(g, object, n);
  }
}

}  // namespace

void put_down(Game& g) {
  const int16_t object =
      ask_object_here(g, N_("What does Nirra want to put down?"),
                      N_("Nirra did not choose this shelter,\nso she has no work here."));
  if (object == OBJ_NONE) return;
  put_down_object(g, object);
  g.ending_request = EndingRequest::CHECK_WINTER;
}

}  // namespace kessamoor
