// SPDX-License-Identifier: GPL-3.0-or-later
// The world as data: what makes each place itself, the kinds of food, the 3x3 map
// and where the tools lie before level 3 hides them. Setup copies these into the
// game's state at every level start; a new place is a row here and a picture.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/state.h"
#include "text/catalogue.h"

namespace kessamoor {

struct PlaceRow {
  const char* name;
  const char* picture_file;
  int16_t horizon_y;  // Nirra cannot walk above it
  int16_t entry_x = 150;
  int16_t entry_y = 100;
  // The palette the place is shown in.
  int16_t palette = 0;
  int16_t intensity = 1;
  int16_t background = 3;
  // What never runs out here: food to pick, water to drink, flowers.
  std::array<int16_t, 2> endless{OBJ_NONE, OBJ_NONE};
  int16_t targets = TARGET_NONE;  // what runs about to be shot or caught
  bool tools_hide = true;         // level 3 may hide the spear or the slingshot here
  bool animals_come = true;       // a dangerous animal may come after the tenth visit
};

// By place id.
constexpr std::array<PlaceRow, PLACE_COUNT> PLACE_TABLE{{
    {.name = "Rabbit Field",
     .picture_file = "RFIELD.BPK",
     .horizon_y = 0,
     .targets = TARGET_RABBITS,
     .tools_hide = false},
    {.name = "Fishing Creek",
     .picture_file = "FCREEK.BPK",
     .horizon_y = 0,
     .endless = {OBJ_WATER, OBJ_NONE},
     .targets = TARGET_FISH,
     .tools_hide = false},
    {.name = "Apple Trees",
     .picture_file = "APPLES.BPK",
     .horizon_y = 0,
     .endless = {OBJ_APPLE, OBJ_NONE}},
    {.name = "Wheat Field",
     .picture_file = "WFIELD.BPK",
     .horizon_y = 128,
     .background = 0,
     .endless = {OBJ_WHEAT, OBJ_NONE},
     .tools_hide = false},
    {.name = "Paths", .picture_file = "PATHS.BPK", .horizon_y = 0, .background = 0},
    {.name = "Meadow",
     .picture_file = "MEADOWS.BPK",
     .horizon_y = 40,
     .entry_y = 110,
     .endless = {OBJ_WATER, OBJ_FLOWERS}},
    // The fox's cave, Nirra's shelter if she tames the fox.
    {.name = "Fox's Den",
     .picture_file = "FDEN.BPK",
     .horizon_y = 50,
     .entry_x = 285,
     .background = 0,
     .animals_come = false},
    {.name = "Berry Patch",
     .picture_file = "BPATCH.BPK",
     .horizon_y = 0,
     .entry_y = 50,
     .endless = {OBJ_BERRIES, OBJ_WATER}},
    // Where the trees are chopped and the lean-to is built.
    {.name = "Clearing",
     .picture_file = "CLEARING.BPK",
     .horizon_y = 60,
     .background = 0,
     .animals_come = false},
}};
// A place without its row would be a row of nothing.
static_assert(PLACE_TABLE.back().name != nullptr, "every place needs its row here");

// Where the fox sits in its den, and where an animal stands before it comes.
constexpr int16_t DEN_X = 160;
constexpr int16_t DEN_Y = 80;

constexpr const PlaceRow& place_row(int16_t id) {
  return PLACE_TABLE[static_cast<std::size_t>(id)];
}

// The place every game starts in; it keeps the middle of the map at every level.
constexpr int16_t START_PLACE = PATHS;

// The map, row by row from the top left, as levels 1 and 2 have it; level 3 mixes
// every cell but the middle one.
constexpr int MAP_COLUMNS = 3;
constexpr int MAP_ROWS = 3;
constexpr std::array<int16_t, MAP_COLUMNS * MAP_ROWS> MAP_CELLS{
    RABBIT_FIELD, FISHING_CREEK, APPLE_TREES,  //
    WHEAT_FIELD,  PATHS,         MEADOW,       //
    FOXS_DEN,     BERRY_PATCH,   CLEARING,
};
constexpr int MAP_MIDDLE = MAP_CELLS.size() / 2;
static_assert(MAP_CELLS[MAP_MIDDLE] == START_PLACE);

// What Nirra says of a place as she comes to it, by place id: going there from
// nowhere, leaving it for another (which goes in as a destination), and going to it.
struct PlaceWords {
  const char* going;
  const char* leaving;
  ContextMessage destination;
};
constexpr std::array<PlaceWords, PLACE_COUNT> PLACE_WORDS{{
    {N_("Nirra is going to the Rabbit Field."),
     N_("Nirra is leaving the Rabbit Field and\nis going %s."),
     NC_("going to a place", "to the Rabbit Field")},
    {N_("Nirra is going to the Fishing Creek."),
     N_("Nirra is leaving the Fishing Creek and\nis going %s."),
     NC_("going to a place", "to the Fishing Creek")},
    {N_("Nirra is going to the Apple Trees."),
     N_("Nirra is leaving the Apple Trees and\nis going %s."),
     NC_("going to a place", "to the Apple Trees")},
    {N_("Nirra is going to the Wheat Field."),
     N_("Nirra is leaving the Wheat Field and\nis going %s."),
     NC_("going to a place", "to the Wheat Field")},
    {N_("Nirra is going to the Paths."), N_("Nirra is leaving the Paths and\nis going %s."),
     NC_("going to a place", "to the Paths")},
    {N_("Nirra is going to the Meadow."), N_("Nirra is leaving the Meadow and\nis going %s."),
     NC_("going to a place", "to the Meadow")},
    {N_("Nirra is going to the Fox's Den."), N_("Nirra is leaving the Fox's Den and\nis going %s."),
     NC_("going to a place", "to the Fox's Den")},
    {N_("Nirra is going to the Berry Patch."),
     N_("Nirra is leaving the Berry Patch and\nis going %s."),
     NC_("going to a place", "to the Berry Patch")},
    {N_("Nirra is going to the Clearing."), N_("Nirra is leaving the Clearing and\nis going %s."),
     NC_("going to a place", "to the Clearing")},
}};
static_assert(PLACE_WORDS.back().going != nullptr, "every place needs its words here");

// Where the tools lie at levels 1 and 2.
struct ToolRow {
  int16_t tool;
  int16_t place;
  int16_t x;
  int16_t y;
};
constexpr std::array<ToolRow, 3> TOOLS_LAID{{
    {OBJ_HATCHET, CLEARING, 240, 70},
    {OBJ_SLINGSHOT, PATHS, 220, 100},
    {OBJ_SPEAR, BERRY_PATCH, 35, 120},
}};

// By food id: points, most held, kept when dropping, and what Nirra says. The state
// holds the messages as the table has them; a two-line message is shown whole, as
// FOOD_TOO_MANY has it, so that a language can break its lines where it likes.
constexpr std::array<FoodKind, FOOD_KINDS> FOOD_TABLE{{
    {1, 15, 8, nullptr, N_("O.K. Nirra picked a berry."), "When Nirra tries to hold too many",
     "berries, they get squashed."},
    {7, 4, 0, N_("Nirra hasn't caught any fish yet."), N_("O.K. Nirra picked up a fish."),
     "It's hard to carry more than four fish", "because they are so slippery."},
    {2, 10, 5, nullptr, N_("O.K. Nirra picked up an apple."), "When Nirra tries to carry too many",
     "apples she keeps dropping them."},
    {2, 10, 5, nullptr, N_("O.K. Nirra picked a handful of wheat."),
     "When Nirra tries to carry too much", "wheat, it spills."},
    {5, 2, 0, N_("Nirra hasn't caught any rabbits yet."), N_("Nirra picked up a rabbit."),
     "When Nirra tries to carry more than two", "at once, she keeps dropping them."},
}};

constexpr std::array<const char*, FOOD_KINDS> FOOD_TOO_MANY = {
    N_("When Nirra tries to hold too many\nberries, they get squashed."),
    N_("It's hard to carry more than four fish\nbecause they are so slippery."),
    N_("When Nirra tries to carry too many\napples she keeps dropping them."),
    N_("When Nirra tries to carry too much\nwheat, it spills."),
    N_("When Nirra tries to carry more than two\nat once, she keeps dropping them."),
};

// Each whole message is the state's two lines.
constexpr bool same_lines(std::string_view whole, std::string_view first, std::string_view second) {
  return whole.size() == first.size() + 1 + second.size() && whole.starts_with(first) &&
         whole[first.size()] == '\n' && whole.ends_with(second);
}
static_assert([] {
  for (std::size_t i = 0; i < FOOD_KINDS; ++i)
    if (!same_lines(FOOD_TOO_MANY[i], FOOD_TABLE[i].msg_too_many_1, FOOD_TABLE[i].msg_too_many_2))
      return false;
  return true;
}());

}  // namespace kessamoor
