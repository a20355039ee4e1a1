// SPDX-License-Identifier: GPL-3.0-or-later
// The state dump that scenarios read: every field of the game state once, by its
// own name, with its value.
#include "core/state_dump.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core/state.h"

namespace kessamoor {
namespace {

// Turns the dump into a map from name to value, one field to a line, and fails the test on a line
// without an equals sign or a name that comes twice. The check for doubles has to be made here,
// because the map holds one value for each name and the tests could no longer see a second.
std::map<std::string, std::string> read_dump(const std::string& dump) {
  std::map<std::string, std::string> fields;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    // The first equals sign ends the name, so a value may hold more of them: a=b=c is read as the
    // name a with the value b=c.
    const auto eq = line.find('=');
    EXPECT_NE(eq, std::string::npos) << line;
    const std::string name = line.substr(0, eq);
    EXPECT_EQ(fields.count(name), 0u) << "twice: " << name;
    // After a failed check the reading goes on: a second value replaces the first, and a line
    // without an equals sign is stored whole as both name and value, since npos + 1 wraps round to
    // 0.
    fields[name] = line.substr(eq + 1);
  }
  return fields;
}

TEST(StateDump, HoldsEveryFieldOnceByItsName) {
  GameState s;
  // The values set from here on stand out from their neighbours, so that a wrong index, a lost
  // sign or a swapped field shows in the text compared at the end of the test.
  s.previous_place = -1;
  s.held[OBJ_APPLE] = 3;
  s.target_clock = 4000000000u;  // a tick count above the signed range
  s.next_fire_visit = 28;
  // Exits go top, bottom, right, left, with -1 for a closed side. Two different places at the two
  // ends of the row show that the order is kept.
  s.places[CLEARING].exits = {MEADOW, -1, -1, BERRY_PATCH};
  s.places[CLEARING].object_count[OBJ_LOGS] = 5;
  // The members are filled in the order they are declared: points, the most that can be held, how
  // many are kept when dropping, then the four messages.
  s.food_kinds[OBJ_FISH] = {7,
                            4,
                            0,
                            "Nirra hasn't caught any fish yet.",
                            "O.K. Nirra picked up a fish.",
                            "It's hard to carry more than four fish",
                            "because they are so slippery."};
  const auto fields = read_dump(dump_state(s));

  // The plain fields, written out by hand. The test looks each of them up in the dump but does not
  // look for names beyond the list, so a new field of the state is covered only once its name is
  // added here. The places and food kinds have lists of their own below, as their names carry an
  // index.
  static constexpr const char* NAMES[] = {"current_place",
                                          "previous_place",
                                          "level_over",
                                          "quit_program",
                                          "visit_count",
                                          "aiming",
                                          "figure_shown",
                                          "figure_x",
                                          "figure_y",
                                          "figure_w",
                                          "figure_h",
                                          "figure_facing",
                                          "figure_step",
                                          "held",
                                          "level",
                                          "fire_logs",
                                          "leanto_logs",
                                          "firewood",
                                          "food_stored",
                                          "cape_points",
                                          "leanto_logs_drawn",
                                          "fox_state",
                                          "thirst",
                                          "summer_food",
                                          "here_tool_x",
                                          "here_tool_y",
                                          "here_tool_id",
                                          "tool_shown",
                                          "target_kind",
                                          "target_x",
                                          "target_y",
                                          "target_drawn",
                                          "target_w",
                                          "target_h",
                                          "target_base_y",
                                          "target_clock",
                                          "figure_max_w",
                                          "figure_max_h",
                                          "target_step",
                                          "fox_reminder_count",
                                          "woodpile_drawn",
                                          "danger_kind",
                                          "next_weather_visit",
                                          "next_fire_visit",
                                          "next_thirst_visit",
                                          "snowfall_count",
                                          "cave_chosen",
                                          "leanto_chosen",
                                          "sound_on",
                                          "cape_finished",
                                          "animal_x",
                                          "animal_y",
                                          "rand_seed",
                                          "key_pushed_back",
                                          "pushed_back_key"};
  for (const char* name : NAMES) EXPECT_EQ(fields.count(name), 1u) << name;
  // Each place writes these under its number, so the exits of the Clearing, place 8, are found as
  // places[8].exits. An array such as the exits or the object counts is one field, its numbers
  // parted by commas.
  static constexpr const char* PLACE_FIELDS[] = {
      "name",    "picture_file", "exits",   "tool_x",    "tool_y",     "tool_id",     "horizon_y",
      "entry_x", "entry_y",      "palette", "intensity", "background", "object_count"};
  for (int id = 0; id < PLACE_COUNT; ++id)
    for (const char* f : PLACE_FIELDS)
      EXPECT_EQ(fields.count("places[" + std::to_string(id) + "]." + f), 1u) << id << f;
  // Food kinds follow the same pattern: the points of the fish, kind 1, are found as
  // food_kinds[1].points.
  static constexpr const char* FOOD_FIELDS[] = {"points",        "max_held",   "kept_when_dropping",
                                                "msg_none",      "msg_picked", "msg_too_many_1",
                                                "msg_too_many_2"};
  for (int id = 0; id < FOOD_KINDS; ++id)
    for (const char* f : FOOD_FIELDS)
      EXPECT_EQ(fields.count("food_kinds[" + std::to_string(id) + "]." + f), 1u) << id << f;

  EXPECT_EQ(fields.at("previous_place"), "-1");
  // One number for each of the 13 object slots, zeros included. The 3 apples stand third, as the
  // apple has index 2.
  EXPECT_EQ(fields.at("held"), "0,0,3,0,0,0,0,0,0,0,0,0,0");
  // Written as a signed 32-bit number this would come out as -294967296.
  EXPECT_EQ(fields.at("target_clock"), "4000000000");
  EXPECT_EQ(fields.at("next_fire_visit"), "28");
  // Not set above, so this is the seed a fresh state starts with.
  EXPECT_EQ(fields.at("rand_seed"), "1");
  // Places are written by number, not by name: the Meadow is 5 and the Berry Patch 7.
  EXPECT_EQ(fields.at("places[8].exits"), "5,-1,-1,7");
  // Only the logs were laid at the Clearing, and they have index 5, so the 5 stands in the sixth
  // position.
  EXPECT_EQ(fields.at("places[8].object_count"), "0,0,0,0,0,5,0,0,0,0,0,0,0");
  EXPECT_EQ(fields.at("food_kinds[1].points"), "7");
  // Text is written as it stands, without quotes, and its apostrophe is not escaped.
  EXPECT_EQ(fields.at("food_kinds[1].msg_none"), "Nirra hasn't caught any fish yet.");
  EXPECT_EQ(fields.at("food_kinds[0].msg_none"), "");  // none: the general message
}

}  // namespace
}  // namespace kessamoor
