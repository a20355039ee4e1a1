// The Clearing's trees and the lean-to's logs.
#include <gtest/gtest.h>

#include "graphics/screen.h"
#include "survival/survival.h"
#include "survival/survival_fixture.h"

namespace kessamoor {
namespace {

TEST(AtATree, TheTreeLineTheCornerWedgeAndTheRightSide) {
  struct Case {
    int16_t x, y, at_tree;
  };
  const Case cases[] = {
      {36, 60, 1},    // 5x + 3y = 360: the wedge's edge
      {37, 60, 0},    //
      {265, 100, 1},  // 5x - 3y = 1025: the trees down the right side
      {264, 100, 0},  //
      {150, 59, 1},   // above row 60 every x is at the tree line
      {150, 60, 0},   //
      {0, 120, 1},    // 5x + 3y = 360 again, lower down the left edge
      // 5x + 3y = 33180 wraps to -32356 in 16 bits: the wedge test holds.
      {6600, 60, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(at_a_tree(c.x, c.y), c.at_tree) << c.x << "," << c.y;
}

bool log_is_solid(const Screen& s, const LeantoLog& log) {
  for (int y = log.y1; y <= log.y2; ++y)
    for (int x = log.x1; x <= log.x2; ++x)
      if (get_pixel(s, x, y) != 3) return false;
  return true;
}

using Leanto = testing::SurvivalGame;

TEST_F(Leanto, LogsAreDrawnOneByOneUpToTheCountAndNoFurther) {
  g.figure_x = FIGURE_UNPLACED;
  g.leanto_logs = 5;
  update_leanto(g);
  EXPECT_EQ(g.leanto_logs_drawn, 5);
  EXPECT_EQ(platform.frames, 5);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(log_is_solid(g.screen, leanto_log_lines[k])) << k;
  EXPECT_EQ(get_pixel(g.screen, 132, 100), 0);  // the sixth log's place is still empty

  g.leanto_logs = 13;
  update_leanto(g);
  EXPECT_EQ(platform.frames, 13);
  for (int k = 0; k < 13; ++k) EXPECT_TRUE(log_is_solid(g.screen, leanto_log_lines[k])) << k;
  EXPECT_EQ(get_pixel(g.screen, 123, 90), 0);   // between the first post and the beam's end
  EXPECT_EQ(get_pixel(g.screen, 160, 110), 0);  // below the logs
}

TEST_F(Leanto, ArrivingAtTheShelterDrawsEveryLogAgain) {
  g.figure_x = FIGURE_UNPLACED;
  g.leanto_logs = 13;
  g.leanto_logs_drawn = 13;  // drawn on an earlier visit; the screen is new
  draw_shelter(g);
  for (int k = 0; k < 13; ++k) EXPECT_TRUE(log_is_solid(g.screen, leanto_log_lines[k])) << k;
}

TEST_F(Leanto, AFireIsDrawnOnArrivalUnlessItsLastLogBurnsAwayOnThisEntry) {
  struct Case {
    int16_t fire_logs, next_fire_visit;
    bool drawn;
  };
  testing::solid_picture(g.fire_pictures[1], 8, 8, 2);
  g.figure_x = FIGURE_UNPLACED;
  g.visit_count = 26;
  for (const Case c : {Case{3, 26, true}, Case{1, 27, true}, Case{1, 26, false}}) {
    g.screen.memory.fill(0);
    g.fire_logs = c.fire_logs;
    g.next_fire_visit = c.next_fire_visit;
    draw_shelter(g);
    EXPECT_EQ(get_pixel(g.screen, 64, 114) == 2, c.drawn)
        << c.fire_logs << " " << c.next_fire_visit;
  }
}

}  // namespace
}  // namespace kessamoor
