// SPDX-License-Identifier: GPL-3.0-or-later
// A new game after one that was played for a while: setup starts every game
// variable over and lays the tables of places and food kinds afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "core/game.h"
#include "flow/flow.h"
#include "support/summer_game.h"

namespace kessamoor {
namespace {

// What a long game leaves behind: every variable moved, food and logs lying
// about, the tools found or carried off, the schedules running.
void play_for_a_while(GameState& s) {
  // Apart from danger_kind and figure_x, the values set here differ from those a new game should
  // have, so a variable that setup forgets fails its check. Thirst is 0 for that reason: a new
  // game starts at 2.
  s.held = {3, 0, 0, 0, 0, 2, 1, 1, 0, 7, 0, 0, 0};
  s.level = 3;
  s.fire_logs = 4;
  s.leanto_logs = 13;
  s.firewood = 180;
  s.food_stored = 90;
  s.cape_points = 60;
  s.leanto_logs_drawn = 13;
  s.fox_state = 2;
  s.thirst = 0;
  s.summer_food = 52;
  s.tool_shown = 1;
  s.figure_shown = 1;
  s.figure_facing = 0;
  s.figure_step = 2;
  s.woodpile_drawn = 180;
  s.next_weather_visit = 60;
  s.next_fire_visit = 41;
  s.next_thirst_visit = 44;
  s.snowfall_count = 3;
  // The lean-to is chosen here while the fixture answers with the cave, so setup has to change
  // both flags.
  s.leanto_chosen = 1;
  s.cave_chosen = 0;
  s.sound_on = 1;
  s.cape_finished = 1;
  s.animal_x = 12;
  s.animal_y = 140;
  s.visit_count = 57;
  s.danger_kind = 1;
  s.figure_x = 203;
  // Every tool is taken away, so the three that a level 2 game starts with must be put back by
  // setup. The extra objects after the loop have to follow it, since the fill would erase them.
  for (Place& p : s.places) {
    p.tool_id = -1;
    p.object_count.fill(0);
    p.object_count[OBJ_BERRIES] = 6;
    p.object_count[OBJ_LOGS] = 3;
  }
  s.places[MEADOW].object_count[OBJ_SPEAR] = 1;
  s.places[RABBIT_FIELD].object_count[OBJ_RABBITS] = 2;
}

// The constructor runs anew for each test, so every test sees one old game followed by one setup.
// The keys are typed before setup_game is called because it asks its questions while it runs.
class NewGame : public ::testing::Test {
 protected:
  NewGame() {
    play_for_a_while(game.g);
    // Sound off, ready, level 2, the cave.
    game.type("ny2c");
    setup_game(game.g, 0);
  }

  summer_testing::SummerGame game;
  // A read-only view of the same game, not a copy. It must be declared after the game it refers
  // to.
  const GameState& s = game.g;
};

TEST_F(NewGame, GoesStraightToTheQuestions) {
  // This has to be an ASSERT: with fewer than two lines, the lookups below would read past the
  // end.
  ASSERT_GE(game.lines.size(), 2u);
  EXPECT_EQ(game.lines[0], "");
  EXPECT_EQ(game.lines[1], "Do you want sound: (Y or N)?");
  EXPECT_TRUE(game.all_typed());
}

TEST_F(NewGame, StartsEveryGameVariableOver) {
  struct Field {
    const char* name;
    // A pointer to a member lets one loop check every int16_t variable through s.*f.field. The
    // held counts are an array and need their own loop.
    int16_t GameState::*field;
    int16_t value;
  };
  const Field fields[] = {
      {"level", &GameState::level, 2},
      {"fire_logs", &GameState::fire_logs, 0},
      {"leanto_logs", &GameState::leanto_logs, 0},
      {"firewood", &GameState::firewood, 0},
      {"food_stored", &GameState::food_stored, 0},
      {"cape_points", &GameState::cape_points, 0},
      {"leanto_logs_drawn", &GameState::leanto_logs_drawn, 0},
      {"fox_state", &GameState::fox_state, 0},
      {"thirst", &GameState::thirst, 2},
      {"summer_food", &GameState::summer_food, 0},
      {"tool_shown", &GameState::tool_shown, 0},
      {"figure_shown", &GameState::figure_shown, 0},
      {"figure_facing", &GameState::figure_facing, 3},
      {"figure_step", &GameState::figure_step, 0},
      {"woodpile_drawn", &GameState::woodpile_drawn, 0},
      {"next_weather_visit", &GameState::next_weather_visit, -1},
      {"next_fire_visit", &GameState::next_fire_visit, -1},
      {"next_thirst_visit", &GameState::next_thirst_visit, -1},
      {"snowfall_count", &GameState::snowfall_count, 0},
      {"cave_chosen", &GameState::cave_chosen, 1},
      {"leanto_chosen", &GameState::leanto_chosen, 0},
      {"sound_on", &GameState::sound_on, 0},
      {"cape_finished", &GameState::cape_finished, 0},
      {"animal_x", &GameState::animal_x, 160},
      {"animal_y", &GameState::animal_y, 80},
      {"visit_count", &GameState::visit_count, 0},
      // Not set at a level start: the next place entry sets them.
      {"danger_kind", &GameState::danger_kind, 1},
      {"figure_x", &GameState::figure_x, 203},
  };
  for (const Field& f : fields) EXPECT_EQ(s.*f.field, f.value) << f.name;
  for (int16_t count : s.held) EXPECT_EQ(count, 0);
}

TEST_F(NewGame, LaysThePlacesAfresh) {
  // A tool given as {N} leaves its x and y at 0, which is harmless because they are compared only
  // when there is a tool. The endless list has no such guard and must spell out each N: 0 is the
  // id of berries, so a shortened list would expect endless berries at that place.
  struct Expected {
    const char* name;
    const char* file;
    int16_t horizon_y, entry_x, entry_y, background;
    std::array<int16_t, 3> tool;  // id, x, y (id -1: none)
    std::array<int16_t, 3> endless;
  };
  constexpr int16_t N = -1;
  const Expected expected[] = {
      {"Rabbit Field", "RFIELD.BPK", 0, 150, 100, 3, {N}, {N, N, N}},
      {"Fishing Creek", "FCREEK.BPK", 0, 150, 100, 3, {N}, {OBJ_WATER, N, N}},
      {"Apple Trees", "APPLES.BPK", 0, 150, 100, 3, {N}, {OBJ_APPLE, N, N}},
      {"Wheat Field", "WFIELD.BPK", 128, 150, 100, 0, {N}, {OBJ_WHEAT, N, N}},
      {"Paths", "PATHS.BPK", 0, 150, 100, 0, {OBJ_SLINGSHOT, 220, 100}, {N, N, N}},
      {"Meadow", "MEADOWS.BPK", 40, 150, 110, 3, {N}, {OBJ_WATER, OBJ_FLOWERS, N}},
      {"Fox's Den", "FDEN.BPK", 50, 285, 100, 0, {N}, {N, N, N}},
      {"Berry Patch",
       "BPATCH.BPK",
       0,
       150,
       50,
       3,
       {OBJ_SPEAR, 35, 120},
       {OBJ_WATER, OBJ_BERRIES, N}},
      {"Clearing", "CLEARING.BPK", 60, 150, 100, 0, {OBJ_HATCHET, 240, 70}, {N, N, N}},
  };
  static_assert(std::extent_v<decltype(expected)> == PLACE_COUNT, "a new place needs a row here");
  // The table is read by place id, so its rows must follow the order of the ids.
  for (int16_t id = 0; id < PLACE_COUNT; ++id) {
    const Place& p = place(s, id);
    const Expected& e = expected[id];
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(p.name, e.name);
    EXPECT_STREQ(p.picture_file, e.file);
    EXPECT_EQ(p.horizon_y, e.horizon_y);
    EXPECT_EQ(p.entry_x, e.entry_x);
    EXPECT_EQ(p.entry_y, e.entry_y);
    EXPECT_EQ(p.palette, 0);
    EXPECT_EQ(p.intensity, 1);
    EXPECT_EQ(p.background, e.background);
    // These fixed spots hold because the fixture chooses level 2. At level 3 the spear and
    // slingshot are placed at random, and this table would not fit.
    EXPECT_EQ(p.tool_id, e.tool[0]);
    if (e.tool[0] != N) {
      EXPECT_EQ(p.tool_x, e.tool[1]);
      EXPECT_EQ(p.tool_y, e.tool[2]);
    }
    // Only the endless sources: what the last game left lying is gone.
    std::array<int16_t, OBJECT_SLOTS> counts{};
    // For the Meadow this sets water and flowers to UNLIMITED and leaves the other slots at 0, so
    // the old game's spear, 6 berries and 3 logs there must be gone. In the Berry Patch the 6
    // berries must become UNLIMITED instead.
    for (int16_t o : e.endless)
      if (o != N) counts[static_cast<std::size_t>(o)] = UNLIMITED;
    // Comparing the whole array also catches a stray object in a slot that no row mentions.
    EXPECT_EQ(p.object_count, counts);
  }
}

// The old game does not touch the food kinds, so this checks that setup fills them in, not that it
// repairs changed ones.
TEST_F(NewGame, FillsTheFoodKinds) {
  struct Expected {
    int16_t food, points, max_held, kept;
    const char* picked;
  };
  const Expected expected[] = {
      {OBJ_BERRIES, 1, 15, 8, "O.K. Nirra picked a berry."},
      {OBJ_FISH, 7, 4, 0, "O.K. Nirra picked up a fish."},
      {OBJ_APPLE, 2, 10, 5, "O.K. Nirra picked up an apple."},
      {OBJ_WHEAT, 2, 10, 5, "O.K. Nirra picked a handful of wheat."},
      {OBJ_RABBITS, 5, 2, 0, "Nirra picked up a rabbit."},
  };
  for (const Expected& e : expected) {
    // The kinds are indexed by object id, so the order of the rows above does not matter.
    const FoodKind& k = s.food_kinds[static_cast<std::size_t>(e.food)];
    SCOPED_TRACE(e.picked);
    EXPECT_EQ(k.points, e.points);
    EXPECT_EQ(k.max_held, e.max_held);
    // In every row the kept amount is below the most that can be held: 8 of 15 for berries, 0 of 4
    // for fish. A new food kind should keep to this if dropping is to have an effect at the limit.
    EXPECT_EQ(k.kept_when_dropping, e.kept);
    EXPECT_STREQ(k.msg_picked, e.picked);
  }
}

}  // namespace
}  // namespace kessamoor
