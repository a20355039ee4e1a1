// SPDX-License-Identifier: GPL-3.0-or-later
// The one record of every changing value of the game, with the two tables that
// setup refills at every level start and the fixed picture and save-under slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kessamoor {

// Place ids.
enum : int16_t {
  PLACE_NONE = -1,
  RABBIT_FIELD = 0,
  FISHING_CREEK = 1,
  APPLE_TREES = 2,
  WHEAT_FIELD = 3,
  PATHS = 4,
  MEADOW = 5,
  FOXS_DEN = 6,
  BERRY_PATCH = 7,
  CLEARING = 8,
};
constexpr int PLACE_COUNT = 9;

// Object ids; arrays indexed by them have OBJECT_SLOTS entries.
enum : int16_t {
  OBJ_NONE = -1,
  OBJ_BERRIES = 0,
  OBJ_FISH = 1,
  OBJ_APPLE = 2,
  OBJ_WHEAT = 3,
  OBJ_RABBITS = 4,
  OBJ_LOGS = 5,
  OBJ_SLINGSHOT = 6,
  OBJ_HATCHET = 7,
  OBJ_SPEAR = 8,
  OBJ_FLOWERS = 9,
  OBJ_WATER = 10,
  OBJ_MIRROR = 11,
};
constexpr int OBJECT_SLOTS = 13;
constexpr int FOOD_KINDS = 5;

// An object_count that never runs out, is never lowered or raised and never listed.
constexpr int16_t UNLIMITED = 0x4000;

// Directions of exits and of walk_step's result.
enum : int16_t { DIR_TOP = 0, DIR_BOTTOM = 1, DIR_RIGHT = 2, DIR_LEFT = 3 };

// What runs about in a place (target_kind), and the slot of its picture.
enum : int16_t { TARGET_NONE = -1, TARGET_RABBITS = 0, TARGET_FISH = 1 };

// The dangerous animals (the world's table says which), then the fox: the slots
// of animal_pictures.
constexpr int DANGEROUS_ANIMALS = 3;
constexpr int ANIMAL_KINDS = DANGEROUS_ANIMALS + 1;

// figure_facing: the first of the three walking frames that face that way.
enum : int16_t { FACING_LEFT = 0, FACING_RIGHT = 3 };

// The flag of the show_ calls: draw a picture, keeping what was under it, or put
// that back.
enum : int16_t { HIDE = 0, SHOW = 1 };

// figure_x of a figure not yet placed in this place.
constexpr int16_t FIGURE_UNPLACED = -999;

struct Place {
  const char* name = "";
  const char* picture_file = "";
  std::array<int16_t, 4> exits{};  // top, bottom, right, left; -1 no way
  int16_t tool_x = 0;
  int16_t tool_y = 0;
  int16_t tool_id = 0;
  int16_t horizon_y = 0;
  int16_t entry_x = 0;
  int16_t entry_y = 0;
  int16_t palette = 0;
  int16_t intensity = 0;
  int16_t background = 0;
  std::array<int16_t, OBJECT_SLOTS> object_count{};
};

struct FoodKind {
  int16_t points = 0;
  int16_t max_held = 0;
  int16_t kept_when_dropping = 0;
  const char* msg_none = nullptr;  // nullptr: the general "No %s to pick up."
  const char* msg_picked = "";
  const char* msg_too_many_1 = "";
  const char* msg_too_many_2 = "";
};

// A picture slot: the body of a .PIC file (or a save-under) in storage of fixed size.
template <std::size_t N>
using PictureSlot = std::array<uint8_t, N>;

struct GameState {
  int16_t current_place = 0;
  int16_t previous_place = 0;
  int16_t level_over = 0;
  int16_t quit_program = 0;
  int16_t visit_count = 0;
  int16_t aiming = 0;
  int16_t figure_shown = 0;
  int16_t figure_x = 0;
  int16_t figure_y = 0;
  int16_t figure_w = 0;
  int16_t figure_h = 0;
  int16_t figure_facing = 0;
  int16_t figure_step = 0;
  std::array<int16_t, OBJECT_SLOTS> held{};
  int16_t level = 0;
  int16_t fire_logs = 0;
  int16_t leanto_logs = 0;
  int16_t firewood = 0;
  int16_t food_stored = 0;
  int16_t cape_points = 0;
  int16_t leanto_logs_drawn = 0;
  int16_t fox_state = 0;
  int16_t thirst = 0;
  int16_t summer_food = 0;
  int16_t here_tool_x = 0;
  int16_t here_tool_y = 0;
  int16_t here_tool_id = 0;
  int16_t tool_shown = 0;
  int16_t target_kind = 0;
  std::array<int16_t, 3> target_x{};
  std::array<int16_t, 3> target_y{};
  std::array<int16_t, 3> target_drawn{};
  int16_t target_w = 0;
  int16_t target_h = 0;
  std::array<int16_t, 3> target_base_y{};
  uint32_t target_clock = 0;
  int16_t figure_max_w = 0;
  int16_t figure_max_h = 0;
  std::array<int16_t, 3> target_step{};
  int16_t fox_reminder_count = 0;
  int16_t woodpile_drawn = 0;
  int16_t danger_kind = 0;
  int16_t next_weather_visit = 0;
  int16_t next_fire_visit = 0;
  int16_t next_thirst_visit = 0;
  int16_t snowfall_count = 0;
  int16_t cave_chosen = 0;
  int16_t leanto_chosen = 0;
  int16_t sound_on = 0;
  int16_t cape_finished = 0;
  int16_t animal_x = 0;
  int16_t animal_y = 0;
  int16_t rand_seed = 1;

  // The command input's pushed-back key.
  int16_t key_pushed_back = 0;
  int16_t pushed_back_key = 0;

  // The text window's list line; always shorter than 40 characters.
  std::array<char, 80> list_line{};

  std::array<Place, PLACE_COUNT> places{};
  std::array<FoodKind, FOOD_KINDS> food_kinds{};

  // Picture slots, filled by the loaders; all empty when the program starts.
  PictureSlot<800> title_letter{};
  std::array<PictureSlot<700>, 6> figure_frames{};
  std::array<PictureSlot<200>, 3> tool_pictures{};   // slingshot, hatchet, spear: id - 6
  std::array<PictureSlot<60>, 2> target_pictures{};  // rabbit, fish
  std::array<PictureSlot<600>, ANIMAL_KINDS> animal_pictures{};  // the dangerous ones, the fox
  PictureSlot<460> cape_picture{};
  std::array<PictureSlot<340>, 2> logs_pictures{};  // small, large
  PictureSlot<100> mirror_picture{};
  PictureSlot<500> sun_picture{};
  std::array<PictureSlot<700>, 2> fire_pictures{};

  // Save-under slots: the screen under a drawn picture.
  PictureSlot<700> figure_background{};
  PictureSlot<700> figure_composite{};
  PictureSlot<200> tool_background{};
  std::array<PictureSlot<60>, 3> target_background{};
  PictureSlot<600> animal_background{};
  PictureSlot<460> cape_background{};
  PictureSlot<340> logs_background{};
  PictureSlot<100> mirror_background{};
  PictureSlot<500> sun_background{};
  PictureSlot<700> fire_background{};

  // Fields added by the subsystems that own them go below, each with its owner.
};

// The place of that id, and the one Nirra is in.
inline Place& place(GameState& s, int16_t id) { return s.places[static_cast<std::size_t>(id)]; }
inline const Place& place(const GameState& s, int16_t id) {
  return s.places[static_cast<std::size_t>(id)];
}
inline Place& here(GameState& s) { return place(s, s.current_place); }
inline const Place& here(const GameState& s) { return place(s, s.current_place); }

// The picture slot of a tool (slingshot 6, hatchet 7, spear 8).
inline PictureSlot<200>& tool_picture(GameState& s, int16_t tool) {
  return s.tool_pictures[static_cast<std::size_t>(tool - OBJ_SLINGSHOT)];
}

}  // namespace kessamoor
