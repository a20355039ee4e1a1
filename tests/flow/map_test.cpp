// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "support/fake_platform.h"
#include "world/places_table.h"

namespace kessamoor {
namespace {

// The exits of levels 1 and 2: top, bottom, right, left.
constexpr int16_t FIXED_EXITS[][4] = {
    {-1, WHEAT_FIELD, FISHING_CREEK, -1},
    {-1, PATHS, APPLE_TREES, RABBIT_FIELD},
    {-1, MEADOW, -1, FISHING_CREEK},
    {RABBIT_FIELD, FOXS_DEN, PATHS, -1},
    {FISHING_CREEK, BERRY_PATCH, MEADOW, WHEAT_FIELD},
    {APPLE_TREES, CLEARING, -1, PATHS},
    {WHEAT_FIELD, -1, BERRY_PATCH, -1},
    {PATHS, -1, CLEARING, FOXS_DEN},
    {MEADOW, -1, -1, BERRY_PATCH},
};
// The grid test reads this table by place id, so its rows must stay in id order; a missing row
// would be read past the end.
static_assert(std::size(FIXED_EXITS) == PLACE_COUNT, "a new place needs its exits here");

// Every place of a full grid of at least two rows and columns has two neighbours or
// more; a map with empty cells promises only that each place can be reached.
constexpr bool FULL_GRID =
    MAP_COLUMNS >= 2 && MAP_ROWS >= 2 &&
    std::find(MAP_CELLS.begin(), MAP_CELLS.end(), PLACE_NONE) == MAP_CELLS.end();

// Indexed by direction in the same order as the exits: top, bottom, right, left. Rabbit Field has
// Fishing Creek on its right (2), so OPPOSITE[2], the left exit of Fishing Creek, must lead back
// to Rabbit Field.
constexpr int16_t OPPOSITE[4] = {DIR_BOTTOM, DIR_TOP, DIR_LEFT, DIR_RIGHT};

// An ASSERT here ends only this helper, not the test that called it. The two range checks must
// come before the lookup of the neighbour's exits, which uses b as an index.
void check_exits_pair_up(const GameState& s) {
  for (int16_t a = 0; a < PLACE_COUNT; ++a) {
    int open = 0;
    for (int16_t d = 0; d < 4; ++d) {
      const int16_t b = s.places[a].exits[d];
      if (b == -1) continue;
      ++open;
      ASSERT_GE(b, 0);
      ASSERT_LT(b, PLACE_COUNT);
      EXPECT_EQ(s.places[b].exits[OPPOSITE[d]], a) << "place " << a << " direction " << d;
    }
    EXPECT_GE(open, FULL_GRID ? 2 : 1) << a;
    EXPECT_LE(open, 4) << a;
  }
}

// The platform is declared before the game because members are built in that order and the game is
// constructed from it.
class MapTest : public ::testing::Test {
 protected:
  testing::FakePlatform platform;
  Game g{platform};
};

TEST_F(MapTest, LevelsOneAndTwoKeepTheFixedGrid) {
  // Both levels are built on the same game, so level 2 must come out right on top of the map level
  // 1 left behind.
  for (int16_t level : {int16_t{1}, int16_t{2}}) {
    g.level = level;
    build_map(g);
    for (int id = 0; id < PLACE_COUNT; ++id)
      for (int d = 0; d < 4; ++d) EXPECT_EQ(g.places[id].exits[d], FIXED_EXITS[id][d]) << id << d;
  }
}

TEST_F(MapTest, LevelThreeShufflesAroundThePathsWithExitsInPairs) {
  g.level = 3;
  std::set<std::array<int16_t, 4>> rabbit_field_exits;
  for (uint32_t clock = 0; clock < 64; ++clock) {
    platform.clock = clock;
    // The remainder keeps the seed within 0 to 32767, the non-negative range of int16_t. Clock 34
    // gives 33218, which wraps to 450.
    g.rand_seed = static_cast<int16_t>(clock * 977 % 32768);
    build_map(g);
    check_exits_pair_up(g);
    for (int16_t d = 0; d < 4; ++d) EXPECT_NE(g.places[PATHS].exits[d], -1);
    rabbit_field_exits.insert(g.places[RABBIT_FIELD].exits);
  }
  // A Rabbit Field that never moved among unchanged neighbours would leave a single entry in the
  // set.
  EXPECT_GT(rabbit_field_exits.size(), 4u);
}

// The places reached from the start by following exits.
std::set<int16_t> reached_from_start(const GameState& s) {
  // A place is marked as seen when it is pushed, not when it is visited. Since exits lead both
  // ways, this is what stops the walk from circling for ever. The start counts as reached.
  std::set<int16_t> seen{START_PLACE};
  std::vector<int16_t> open{START_PLACE};
  while (!open.empty()) {
    const int16_t at = open.back();
    open.pop_back();
    for (const int16_t to : s.places[at].exits)
      if (to != PLACE_NONE && seen.insert(to).second) open.push_back(to);
  }
  return seen;
}

TEST_F(MapTest, EveryLevelThreeMapReachesEveryPlaceFromThePaths) {
  g.level = 3;
  // Every count of the clock's draws, over many seeds.
  for (uint32_t clock = 0; clock < 32; ++clock)
    for (int seed = 0; seed < 32768; seed += 97) {
      // Steps of 97 give 338 seeds for each of the 32 clock values, 10816 maps in all.
      platform.clock = clock;
      g.rand_seed = static_cast<int16_t>(seed);
      build_map(g);
      ASSERT_EQ(reached_from_start(g).size(), std::size_t{PLACE_COUNT})
          << "clock " << clock << " seed " << seed;
    }
}

TEST_F(MapTest, TheShuffleKeepsTheMiddleAndTheEmptyCellsInPlace) {
  // A 4x3 map with two empty cells, as a map with more places than a full grid's
  // could have: a place swapped into an empty cell's spot would be cut off.
  constexpr int16_t N = PLACE_NONE;
  constexpr std::array<int16_t, 12> MAP{0, 1, N, 2, 3, 4, 5, 6, N, 7, 8, 9};
  // This is an index into the cells, not a place id: cell 5 holds place 4.
  constexpr int16_t MIDDLE = 5;
  std::set<std::array<int16_t, 12>> shuffled;
  for (uint32_t clock = 0; clock < 32; ++clock)
    for (int seed = 0; seed < 32768; seed += 1031) {
      platform.clock = clock;
      g.rand_seed = static_cast<int16_t>(seed);
      // The shuffle works in place, so each round starts from a new copy of the map.
      std::array<int16_t, 12> cells = MAP;
      shuffle_map(g, cells, MIDDLE);
      ASSERT_EQ(cells[2], N);
      ASSERT_EQ(cells[8], N);
      EXPECT_EQ(cells[MIDDLE], MAP[MIDDLE]);
      EXPECT_TRUE(std::is_permutation(cells.begin(), cells.end(), MAP.begin()));
      shuffled.insert(cells);
    }
  EXPECT_GT(shuffled.size(), 100u);  // and it does shuffle
}

TEST_F(MapTest, LevelThreeToolsAvoidTheOpenFieldsAndEachOther) {
  g.level = 3;
  g.places[CLEARING].horizon_y = 60;
  for (int run = 0; run < 300; ++run) {
    // Tools from the previous run must go first, or they would be counted again below.
    for (auto& p : g.places) p.tool_id = -1;
    place_tools(g);
    const Place& clearing = g.places[CLEARING];
    EXPECT_EQ(clearing.tool_id, OBJ_HATCHET);
    EXPECT_GE(clearing.tool_x, 160);
    EXPECT_LE(clearing.tool_x, 319);
    EXPECT_GE(clearing.tool_y, 60);
    EXPECT_LE(clearing.tool_y, 79);
    int spears = 0, slingshots = 0;
    for (int16_t id = 0; id < PLACE_COUNT; ++id) {
      const Place& p = g.places[id];
      if (p.tool_id == OBJ_SPEAR || p.tool_id == OBJ_SLINGSHOT) {
        EXPECT_NE(id, RABBIT_FIELD);
        EXPECT_NE(id, FISHING_CREEK);
        EXPECT_NE(id, WHEAT_FIELD);
        EXPECT_NE(id, CLEARING);
        EXPECT_GE(p.tool_y, 80);
        EXPECT_LE(p.tool_y, 159);
      }
      if (p.tool_id == OBJ_SPEAR) {
        ++spears;
        EXPECT_LE(p.tool_x, 159);
      }
      if (p.tool_id == OBJ_SLINGSHOT) {
        ++slingshots;
        EXPECT_GE(p.tool_x, 160);
      }
    }
    // A place has room for one tool id, so a count of one each also shows that neither tool
    // overwrote the other.
    EXPECT_EQ(spears, 1);
    EXPECT_EQ(slingshots, 1);
  }
}

}  // namespace
}  // namespace kessamoor
