// SPDX-License-Identifier: GPL-3.0-or-later
// The Clearing's trees and the lean-to's logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/draw.h"
#include "graphics/figure.h"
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

class Chop : public testing::SurvivalGame {
 protected:
  Chop() {
    g.current_place = CLEARING;
    g.summer_food = 40;
    g.held[OBJ_HATCHET] = 1;
    g.figure_x = 36;  // at the edge of the wedge of trees
    g.figure_y = 60;
  }
  int tones() const {
    return static_cast<int>(std::count_if(platform.speaker_log.begin(), platform.speaker_log.end(),
                                          [](const auto& change) { return change.on; }));
  }
};

TEST_F(Chop, SixStrokesFellALogOnlyTheStrokesSound) {
  for (const int16_t sound : {int16_t{1}, int16_t{0}}) {
    lines.clear();
    platform.speaker_log.clear();
    g.sound_on = sound;
    g.places[CLEARING].object_count[OBJ_LOGS] = 2;
    int16_t chop_count = 0;
    for (int stroke = 0; stroke < 7; ++stroke) chop_wood(g, chop_count);
    const std::vector<std::string> expected{
        "CHOP", "CHOP", "CHOP", "CHOP", "CHOP", "A log is at Nirra's feet.", "CHOP"};
    EXPECT_EQ(lines, expected) << sound;
    EXPECT_EQ(chop_count, 1) << sound;
    EXPECT_EQ(g.places[CLEARING].object_count[OBJ_LOGS], 3) << sound;
    EXPECT_EQ(tones(), sound == 1 ? 6 : 0) << sound;  // the falling log is silent
  }
}

TEST_F(Chop, ARefusedStrokeSaysWhyInTurnAndKeepsTheStrokesMade) {
  struct Case {
    int16_t food, hatchet, other, x;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {39, 0, -1, 36, {"Nirra is hungry."}},
      {40, 0, OBJ_BERRIES, 36, {"Nirra must be holding the hatchet", "to chop wood."}},
      {40, 1, OBJ_BERRIES, 36, {"Nirra cannot chop wood while she is", "holding other things."}},
      {40, 1, OBJ_FLOWERS, 300, {"Nirra cannot chop wood while she is", "holding other things."}},
      {40, 1, -1, 37, {"Nirra is not close enough to a tree", "to chop wood."}},
  };
  g.sound_on = 1;
  for (const Case& c : cases) {
    lines.clear();
    g.held = {};
    g.summer_food = c.food;
    g.held[OBJ_HATCHET] = c.hatchet;
    if (c.other != -1) g.held[static_cast<std::size_t>(c.other)] = 1;
    g.figure_x = c.x;
    int16_t chop_count = 3;
    chop_wood(g, chop_count);
    EXPECT_EQ(lines, c.said) << c.said.front();
    EXPECT_EQ(chop_count, 3) << c.said.front();
    EXPECT_EQ(g.places[CLEARING].object_count[OBJ_LOGS], 0);
  }
  EXPECT_EQ(tones(), 0);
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

TEST_F(Leanto, ArrivingDrawsTheCapeTheFireTheLogsLaidSoFarAndTheSmallPile) {
  testing::solid_picture(g.cape_picture, 8, 8, 1);
  testing::solid_picture(g.fire_pictures[1], 8, 8, 2);
  testing::solid_picture(g.logs_pictures[0], 8, 8, 1);
  testing::solid_picture(g.logs_pictures[1], 8, 8, 2);
  g.figure_x = FIGURE_UNPLACED;
  g.cape_finished = 1;
  g.fire_logs = 3;
  g.next_fire_visit = -1;
  g.leanto_logs = 6;
  g.leanto_logs_drawn = 6;  // all drawn on an earlier visit; the screen is new
  g.firewood = 30;
  g.woodpile_drawn = 30;
  draw_shelter(g);
  EXPECT_EQ(get_pixel(g.screen, 60, 60), 1);    // the cape
  EXPECT_EQ(get_pixel(g.screen, 60, 110), 2);   // the burning fire
  EXPECT_EQ(get_pixel(g.screen, 200, 120), 1);  // the small pile
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(log_is_solid(g.screen, leanto_log_lines[k])) << k;
  EXPECT_FALSE(log_is_solid(g.screen, leanto_log_lines[6]));
  EXPECT_EQ(g.leanto_logs_drawn, 6);
  EXPECT_EQ(g.woodpile_drawn, 30);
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

using Woodpile = testing::SurvivalGame;

TEST_F(Woodpile, TheSmallPileGivesWayToTheLargeAtFiftyPoints) {
  testing::solid_picture(g.logs_pictures[0], 8, 8, 1);
  testing::solid_picture(g.logs_pictures[1], 16, 8, 2);
  g.figure_x = FIGURE_UNPLACED;
  struct Step {
    int16_t firewood;
    uint8_t at_200, at_210;  // the pile's colour at its left and further right
  };
  // A pile left on the screen under the next one would show as colour 3.
  for (const Step s : {Step{45, 1, 0}, Step{50, 2, 2}, Step{55, 2, 2}, Step{60, 2, 2}}) {
    g.firewood = s.firewood;
    update_woodpile(g);
    EXPECT_EQ(g.woodpile_drawn, s.firewood);
    EXPECT_EQ(get_pixel(g.screen, 200, 120), s.at_200) << s.firewood;
    EXPECT_EQ(get_pixel(g.screen, 210, 127), s.at_210) << s.firewood;
    EXPECT_EQ(get_pixel(g.screen, 216, 120), 0) << s.firewood;
  }
}

TEST_F(Woodpile, LightingTheFireNirraTurnsToItAndHoldsTheMirrorOnThatSide) {
  for (auto& frame : g.figure_frames) testing::solid_picture(frame, 20, 40, 1);
  // The fire reaches past the figure standing at it, to x 83.
  testing::solid_picture(g.fire_pictures[0], 24, 8, 1);
  testing::solid_picture(g.fire_pictures[1], 24, 8, 2);
  testing::solid_picture(g.sun_picture, 8, 8, 1);
  testing::solid_picture(g.mirror_picture, 6, 4, 3);
  struct Case {
    int16_t x, y, facing, mirror_x, mirror_y;
  };
  const Case cases[] = {
      {59, 100, 3, 65, 110},    // left of the fireplace: she faces right, the mirror to her right
      {60, 100, 0, 54, 110},    // at it: she faces left
      {200, 150, 0, 194, 156},  // low down the mirror stays above row 160
  };
  for (const Case& c : cases) {
    g.screen.memory.fill(0);
    g.figure_shown = 0;
    g.figure_x = FIGURE_UNPLACED;
    move_figure(g, c.x, c.y, c.facing == 3 ? 0 : 3);  // facing away from the fire
    int16_t left = 999, top = 999;
    int seen = 0;
    platform.on_idle = [&](testing::FakePlatform&) {
      if (seen++ != 0) return;  // during the long pause, once
      for (int y = 0; y < 168; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
          if (get_pixel(g.screen, x, y) == 3 && (x < left || y < top)) {
            left = std::min<int16_t>(left, static_cast<int16_t>(x));
            top = std::min<int16_t>(top, static_cast<int16_t>(y));
          }
      EXPECT_EQ(get_pixel(g.screen, 140, 0), 1);   // the sun
      EXPECT_EQ(get_pixel(g.screen, 82, 110), 1);  // the fire being lit
    };
    const uint32_t start = platform.clock;
    light_fire(g);
    platform.on_idle = nullptr;
    EXPECT_GT(platform.clock - start, 400U);
    EXPECT_EQ(g.figure_facing, c.facing) << c.x;
    EXPECT_EQ(left, c.mirror_x) << c.x;
    EXPECT_EQ(top, c.mirror_y) << c.x;
    EXPECT_EQ(get_pixel(g.screen, 82, 110), 2);  // the burning fire stays
    EXPECT_EQ(get_pixel(g.screen, 140, 0), 0);   // the sun has gone
    EXPECT_TRUE(said("It takes a long time for Nirra to"));
    EXPECT_TRUE(said("start the fire."));
  }
}

}  // namespace
}  // namespace kessamoor
