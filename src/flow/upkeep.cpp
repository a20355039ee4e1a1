// SPDX-License-Identifier: GPL-3.0-or-later
// What happens each time Nirra enters a place: thirst grows with the visits, the
// food reminder, the fire burning down, food left lying gone, and the place's own
// tool, targets and fox set up.
#include "core/clock.h"
#include "core/game.h"
#include "flow/flow.h"
#include "sound/sound.h"
#include "survival/survival.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/objects.h"
#include "world/places.h"
#include "world/places_table.h"

namespace kessamoor {

namespace {

void grow_thirst(Game& g) {
  if (g.next_thirst_visit < 0) {
    g.next_thirst_visit = 5;
  } else if (g.next_thirst_visit == g.visit_count) {
    g.next_thirst_visit = static_cast<int16_t>(g.next_thirst_visit + 4 + random_below(g, 3));
    if (g.thirst < 2) g.thirst = static_cast<int16_t>(g.thirst + 1);
  }
}

void remind_of_needs(Game& g) {
  if (g.summer_food < SUMMER_FOOD_NEEDED) {
    say_still_hungry(g);
  }
  if (g.thirst == 2) {
    say(g, "Nirra is thirsty!");
    if (g.sound_on == 1) play_tune(g, thirst_tune);
  }
}

// The fire loses a log at the visit after it is first seen burning, then every
// second visit.
void burn_fire(Game& g) {
  if (g.fire_logs <= 0) return;
  if (g.next_fire_visit < 0) {
    g.next_fire_visit = static_cast<int16_t>(g.visit_count + 1);
  } else if (g.next_fire_visit == g.visit_count) {
    g.next_fire_visit = static_cast<int16_t>(g.next_fire_visit + 2);
    g.fire_logs = static_cast<int16_t>(g.fire_logs - 1);
    if (g.fire_logs == 0) say(g, "Nirra's fire went out.");
  }
}

// Food does not wait in a place for Nirra's return; endless sources stay.
void clear_food_left_lying(Game& g) {
  for (int16_t food = OBJ_BERRIES; food <= OBJ_RABBITS; ++food) {
    if (count_here(g, food) != UNLIMITED) set_count(g, g.current_place, food, 0);
  }
}

void set_up_place(Game& g) {
  const Place& place = here(g);
  g.target_clock = 0;
  g.aiming = 0;
  g.figure_x = FIGURE_UNPLACED;
  g.figure_y = -1;
  g.here_tool_x = place.tool_x;
  g.here_tool_y = place.tool_y;
  g.here_tool_id = place.tool_id;
  g.target_kind = place_row(g.current_place).targets;
  if (g.current_place == FOXS_DEN) {
    g.animal_x = DEN_X;
    g.animal_y = DEN_Y;
    show_animal(g, ANIMAL_FOX, SHOW);
    g.fox_reminder_count = 0;
  }
}

}  // namespace

void place_entry_upkeep(Game& g) {
  // Draws thrown away, one per place id below this one: the player's path mixes
  // the generator.
  for (int16_t id = 0; id < g.current_place; ++id) random_below(g, 10);
  if (at_own_shelter(g)) draw_shelter(g);
  grow_thirst(g);
  remind_of_needs(g);
  burn_fire(g);
  clear_food_left_lying(g);
  set_up_place(g);
}

}  // namespace kessamoor
