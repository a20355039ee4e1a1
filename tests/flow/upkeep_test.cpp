// SPDX-License-Identifier: GPL-3.0-or-later
// The upkeep of every place entry: the values drawn and thrown away, the thirst
// and fire schedules counted in visits, and the food that does not wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/game.h"
#include "flow/flow.h"
#include "support/fake_platform.h"
#include "support/test_game.h"

namespace kessamoor {
namespace {

class Upkeep : public ::testing::Test, public testing::TestGame {
 protected:
  Upkeep() {
    platform.max_idles = 10000;
    g.current_place = PATHS;
    g.summer_food = 40;
    g.thirst = 0;
    g.next_thirst_visit = 99;
    g.next_fire_visit = -1;
  }

  // Enters the current place at the visit, with the window's lines forgotten.
  void enter(int16_t visit) {
    lines.clear();
    g.visit_count = visit;
    place_entry_upkeep(g);
  }
};

TEST_F(Upkeep, DrawsOneValueForEveryPlaceIdBelowThePlaceEntered) {
  for (int16_t place = 0; place < PLACE_COUNT; ++place) {
    g.current_place = place;
    g.rand_seed = 1;
    enter(7);
    GameState reference;
    for (int i = 0; i < place; ++i) rand_next(reference);
    EXPECT_EQ(g.rand_seed, reference.rand_seed) << "place " << place;
  }
}

TEST_F(Upkeep, ThirstStartsAtVisitFiveAndThenGrowsEveryFourToSixVisits) {
  g.next_thirst_visit = -1;
  g.thirst = 2;
  enter(1);
  EXPECT_EQ(g.next_thirst_visit, 5);
  EXPECT_TRUE(said("Nirra is thirsty!"));

  g.thirst = 0;  // she drank her fill
  enter(4);
  EXPECT_EQ(g.thirst, 0);
  // Visit 5: one draw below 3 after the four for the Paths, and thirst 1, unspoken.
  GameState reference;
  reference.rand_seed = g.rand_seed;
  for (int i = 0; i < PATHS; ++i) random_below(reference, 10);
  const int16_t next = static_cast<int16_t>(5 + 4 + random_below(reference, 3));
  enter(5);
  EXPECT_EQ(g.thirst, 1);
  EXPECT_EQ(g.next_thirst_visit, next);
  EXPECT_EQ(g.rand_seed, reference.rand_seed);
  EXPECT_FALSE(said("Nirra is thirsty!"));
  for (int16_t visit = 6; visit < next; ++visit) enter(visit);
  EXPECT_EQ(g.thirst, 1);
  enter(next);
  EXPECT_EQ(g.thirst, 2);
  EXPECT_TRUE(said("Nirra is thirsty!"));
  EXPECT_GE(g.next_thirst_visit, next + 4);
  EXPECT_LE(g.next_thirst_visit, next + 6);
  // Thirst goes no higher than 2.
  enter(g.next_thirst_visit);
  EXPECT_EQ(g.thirst, 2);
}

TEST_F(Upkeep, TheThirstTunePlaysOnlyWithSoundOn) {
  g.thirst = 2;
  g.sound_on = 0;
  enter(8);
  EXPECT_TRUE(said("Nirra is thirsty!"));
  EXPECT_TRUE(platform.speaker_log.empty());
  g.sound_on = 1;
  enter(9);
  EXPECT_TRUE(said("Nirra is thirsty!"));
  EXPECT_FALSE(platform.speaker_log.empty());
}

TEST_F(Upkeep, TheFoodReminderAndThirstComeInThatOrder) {
  g.summer_food = 32;
  g.thirst = 2;
  enter(3);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Nirra still needs 8 points of food",
                                      "for her own energy this summer!", "Nirra is thirsty!"}));
}

TEST_F(Upkeep, AFireLosesALogTheVisitAfterItIsSeenAndThenEverySecondVisit) {
  // Three logs lit during visit 20: first seen burning at visit 21.
  struct Visit {
    int16_t visit, fire_logs;
    bool went_out;
  };
  constexpr Visit visits[] = {{21, 3, false}, {22, 2, false}, {23, 2, false}, {24, 1, false},
                              {25, 1, false}, {26, 0, true},  {27, 0, false}, {28, 0, false}};
  g.fire_logs = 3;
  for (const Visit& v : visits) {
    enter(v.visit);
    EXPECT_EQ(g.fire_logs, v.fire_logs) << "visit " << v.visit;
    EXPECT_EQ(said("Nirra's fire went out."), v.went_out) << "visit " << v.visit;
  }
  EXPECT_EQ(g.next_fire_visit, 28);
}

TEST_F(Upkeep, AFireLitAgainBurnsDownOnlyFromTheVisitItWasLastGiven) {
  // The schedule is started once a game: it keeps the visit it was last given.
  g.fire_logs = 2;
  g.next_fire_visit = 28;
  enter(28);
  EXPECT_EQ(g.fire_logs, 1);
  EXPECT_EQ(g.next_fire_visit, 30);
  // Lit again after visit 30 has gone by: it never loses a log again.
  g.fire_logs = 0;
  for (int16_t visit = 29; visit <= 31; ++visit) enter(visit);
  g.fire_logs = 2;
  for (int16_t visit = 32; visit <= 40; ++visit) enter(visit);
  EXPECT_EQ(g.fire_logs, 2);
  EXPECT_EQ(g.next_fire_visit, 30);
}

TEST_F(Upkeep, FoodLeftLyingIsGoneButEndlessSourcesLogsAndToolsStay) {
  struct Case {
    int16_t place;
    std::array<int16_t, OBJECT_SLOTS> before, after;
  };
  constexpr int16_t U = UNLIMITED;
  const Case cases[] = {
      // Berries put down in the Paths, with logs and a found slingshot.
      {PATHS, {8, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0}},
      // Two rabbits shot and left.
      {RABBIT_FIELD, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      // The Berry Patch's own berries and water, and a fish and apples put down.
      {BERRY_PATCH,
       {U, 1, 4, 0, 0, 0, 0, 0, 1, 0, U, 0, 0},
       {U, 0, 0, 0, 0, 0, 0, 0, 1, 0, U, 0, 0}},
      // Flowers are not food.
      {MEADOW, {0, 0, 0, 5, 0, 0, 0, 0, 0, U, U, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, U, U, 0, 0}},
  };
  for (const Case& c : cases) {
    g.current_place = c.place;
    place(g, c.place).object_count = c.before;
    enter(12);
    EXPECT_EQ(place(g, c.place).object_count, c.after) << c.place;
  }
}

TEST_F(Upkeep, SetsUpThePlaceEntered) {
  struct Case {
    int16_t place, target_kind;
  };
  constexpr Case cases[] = {
      {RABBIT_FIELD, 0}, {FISHING_CREEK, 1}, {APPLE_TREES, -1}, {FOXS_DEN, -1}};
  for (const Case& c : cases) {
    Place& p = place(g, c.place);
    p.tool_id = OBJ_SPEAR;
    p.tool_x = 40;
    p.tool_y = 130;
    g.current_place = c.place;
    g.aiming = 1;
    g.target_clock = 77;
    g.figure_x = 90;
    g.figure_y = 60;
    g.animal_x = 5;
    g.animal_y = 6;
    g.fox_reminder_count = 9;
    enter(12);
    EXPECT_EQ(g.target_kind, c.target_kind) << c.place;
    EXPECT_EQ(g.aiming, 0);
    EXPECT_EQ(g.target_clock, 0u);
    EXPECT_EQ(g.figure_x, FIGURE_UNPLACED);
    EXPECT_EQ(g.figure_y, -1);
    EXPECT_EQ(g.here_tool_id, OBJ_SPEAR);
    EXPECT_EQ(g.here_tool_x, 40);
    EXPECT_EQ(g.here_tool_y, 130);
    // Only the den puts the fox back where it sits.
    const bool den = c.place == FOXS_DEN;
    EXPECT_EQ(g.animal_x, den ? 160 : 5) << c.place;
    EXPECT_EQ(g.animal_y, den ? 80 : 6) << c.place;
    EXPECT_EQ(g.fox_reminder_count, den ? 0 : 9) << c.place;
  }
}

}  // namespace
}  // namespace kessamoor
