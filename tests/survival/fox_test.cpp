// SPDX-License-Identifier: GPL-3.0-or-later
// The fox of the den: its patience, its steps, being scared back, keeping its
// distance and the apple reminder.
#include <gtest/gtest.h>

#include <vector>

#include "survival/survival.h"
#include "survival/survival_fixture.h"
#include "text/window.h"

namespace kessamoor {
namespace {

class Fox : public testing::SurvivalGame {
 protected:
  Fox() {
    testing::solid_picture(g.animal_pictures[ANIMAL_FOX], 10, 10, 2);
    g.current_place = FOXS_DEN;
    g.cave_chosen = 1;
    g.held[OBJ_APPLE] = 3;
    g.figure_x = 20;  // centre (30, 140)
    g.figure_y = 120;
    g.animal_x = 160;
    g.animal_y = 80;
    show_animal(g, ANIMAL_FOX, 1);
  }

  // The ticks at which the fox was seen to have moved (at the idle after the move).
  void watch_the_fox(uint32_t key_at = 0) {
    platform.on_idle = [this, key_at](testing::FakePlatform& p) {
      if (g.animal_x != last_x || g.animal_y != last_y) moves.push_back(p.clock);
      last_x = g.animal_x;
      last_y = g.animal_y;
      if (key_at != 0 && p.clock == key_at) p.type_scan(testing::SCAN_H);
    };
  }

  std::vector<uint32_t> moves;
  int16_t last_x = 160, last_y = 80;
};

TEST_F(Fox, ComesAfterTenQuietSecondsOneStepEveryFourTicksAndIsTamed) {
  watch_the_fox();
  fox_step(g);
  ASSERT_GE(moves.size(), 10U);
  EXPECT_EQ(moves.front(), 181U);  // the first step at tick 180, seen at the next idle
  for (std::size_t i = 1; i + 1 < moves.size(); ++i) EXPECT_EQ(moves[i] - moves[i - 1], 4U) << i;
  EXPECT_EQ(g.fox_state, 1);
  EXPECT_EQ(g.held[OBJ_APPLE], 2);
  EXPECT_TRUE(said("CHOMP...CHOMP...CHOMP..."));
  EXPECT_TRUE(said("and is her friend for life."));
  EXPECT_TRUE(said("dangerous animals away from their cave."));
  EXPECT_EQ(g.animal_x, 160);
  EXPECT_EQ(g.animal_y, 80);
}

TEST_F(Fox, AKeyWhileItComesScaresItBackToTheDenAndIsLost) {
  watch_the_fox(200);
  fox_step(g);
  EXPECT_TRUE(said("Nirra scared the fox.  Now she will"));
  EXPECT_TRUE(said("have to start all over again."));
  EXPECT_EQ(g.fox_state, 0);
  EXPECT_EQ(g.held[OBJ_APPLE], 3);
  EXPECT_EQ(g.animal_x, 160);
  EXPECT_EQ(g.animal_y, 80);
  EXPECT_EQ(g.key_pushed_back, 0);
}

TEST_F(Fox, AKeyCountsFromTheTickItComesAtTheEdgesOfEachWait) {
  // Nirra's centre is 130 pixels left of the den: each step of 0.02 is 2.6 pixels.
  struct Case {
    uint32_t key_at;
    bool scared;
    int16_t fox_x;  // where the fox stood when the key scared it
  };
  const Case cases[] = {
      {179, false, 160},  // one tick short of the patience: the key is the command
      {180, true, 158},   // the patience is up: the first step (s 0.01) is taken
      {199, true, 148},   // within the fifth step's wait (s 0.09)
      {200, true, 145},   // just as that wait is up: the sixth step (s 0.11) first
  };
  for (const Case& c : cases) {
    lines.clear();
    forget_keys(g);
    g.fox_state = 0;
    g.held[OBJ_APPLE] = 3;
    platform.clock = 0;
    int16_t scared_at = 160;
    g.transcript = [&](std::string_view line) {
      lines.emplace_back(line);
      if (line == "Nirra scared the fox.  Now she will") scared_at = g.animal_x;
    };
    watch_the_fox(c.key_at);
    fox_step(g);
    EXPECT_EQ(said("have to start all over again."), c.scared) << c.key_at;
    EXPECT_EQ(g.key_pushed_back, c.scared ? 0 : 1) << c.key_at;
    if (c.scared) {
      EXPECT_EQ(scared_at, c.fox_x) << c.key_at;
    }
    EXPECT_EQ(g.animal_x, 160) << c.key_at;
    EXPECT_EQ(g.held[OBJ_APPLE], 3) << c.key_at;
  }
}

TEST_F(Fox, AKeyBeforeTheTenSecondsAreUpIsKeptForTheCommand) {
  watch_the_fox(90);
  fox_step(g);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(g.key_pushed_back, 1);
  EXPECT_EQ(g.pushed_back_key, 'h');
  EXPECT_LT(platform.clock, 100U);
}

TEST_F(Fox, NeverComesWithoutAnAppleOrToALeantoBuilder) {
  g.held[OBJ_APPLE] = 0;
  fox_step(g);
  g.held[OBJ_APPLE] = 1;
  g.cave_chosen = 0;
  g.leanto_chosen = 1;
  fox_step(g);
  EXPECT_EQ(platform.clock, 0U);
}

TEST_F(Fox, KeepsNirraAtADistanceThatDependsOnHerWidth) {
  struct Case {
    int16_t max_w, key, too_close;
  };
  // The figure's centre 50 pixels right of the fox and 40 rows below it.
  for (const Case c : {Case{30, 'j', 1}, Case{20, 'j', 0}, Case{30, 'm', 1}}) {
    lines.clear();
    g.figure_max_w = c.max_w;
    g.figure_w = c.max_w;
    g.figure_x = static_cast<int16_t>(210 - c.max_w / 2);
    g.figure_y = 100;
    const int16_t x = g.figure_x, y = g.figure_y;
    fox_bite_check(g, c.key);
    EXPECT_EQ(said("It will bite her."), c.too_close == 1) << c.max_w << " " << char(c.key);
    if (c.too_close == 0) continue;
    EXPECT_TRUE(said("Nirra cannot get any closer to the fox."));
    if (c.key == 'j') {  // the step left is undone, facing right
      EXPECT_EQ(g.figure_x, x + 4);
      EXPECT_EQ(g.figure_facing, 3);
    } else {
      EXPECT_EQ(g.figure_y, y - 2);
    }
  }
}

TEST_F(Fox, OnceTamedLetsHerWalkOverIt) {
  g.fox_state = 1;
  g.figure_x = 150;
  g.figure_y = 60;
  fox_bite_check(g, 'j');
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(g.figure_x, 150);
}

TEST_F(Fox, RemindsOfTheAppleAtTheFifteenthCommandWithoutOne) {
  g.held[OBJ_APPLE] = 0;
  for (int i = 0; i < 14; ++i) fox_reminder(g);
  EXPECT_TRUE(lines.empty());
  fox_reminder(g);
  EXPECT_TRUE(said("Nirra needs an apple to tame the fox."));
  EXPECT_EQ(g.fox_reminder_count, 0);

  lines.clear();
  g.held[OBJ_APPLE] = 1;
  for (int i = 0; i < 30; ++i) fox_reminder(g);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kessamoor
