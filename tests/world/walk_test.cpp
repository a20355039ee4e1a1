// SPDX-License-Identifier: GPL-3.0-or-later
// One walking step: where the edges stop Nirra, where she leaves, the hidden tool
// she walks up to, and the fox's den.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "graphics/figure.h"
#include "survival/survival.h"
#include "survival/survival_fixture.h"
#include "world/places.h"

namespace kessamoor {
namespace {

constexpr int16_t W = 22, H = 38;  // the figure's frames

class Walk : public testing::SurvivalGame {
 protected:
  Walk() {
    for (auto& frame : g.figure_frames) testing::solid_picture(frame, W, H, 2);
    testing::solid_picture(tool_picture(g, OBJ_HATCHET), 10, 10, 1);
    g.figure_max_w = W;
    g.figure_max_h = H;
    g.current_place = MEADOW;
  }

  // Nirra drawn at (x, y) facing left, in a place with the horizon and the exits.
  void stand(int16_t x, int16_t y, int16_t horizon, std::array<int16_t, 4> exits) {
    Place& p = g.places[static_cast<std::size_t>(g.current_place)];
    p.horizon_y = horizon;
    p.exits = exits;
    p.tool_id = -1;
    show_figure(g, 0);
    g.figure_x = FIGURE_UNPLACED;
    g.figure_step = 0;
    move_figure(g, x, y, 0);
    lines.clear();
  }
};

TEST_F(Walk, EdgesStopHerWhereThereIsNoWayAndLetHerLeaveWhereThereIs) {
  constexpr int16_t N = -1, OPEN = PATHS;
  struct Case {
    const char* name;
    int16_t key, horizon;
    bool open;  // a way out in the key's direction
    int16_t x, y;
    int16_t result, to_x, to_y;
    bool refused;
  };
  const Case cases[] = {
      {"UpToTheLine", 'i', 40, false, 100, 55, -1, 100, 53, false},
      {"UpAtTheLine", 'i', 40, false, 100, 54, -1, 100, 54, true},
      {"UpPastTheLineWithAWay", 'i', 40, true, 100, 54, -1, 100, 52, false},
      {"UpAndOut", 'i', 40, true, 100, 14, DIR_TOP, 100, 12, false},
      // The Wheat Field: drawn at (150, 100) her feet are already near its horizon.
      {"WheatFieldUpAndOutAtOnce", 'i', 128, true, 150, 100, DIR_TOP, 150, 98, false},
      {"WheatFieldInTheTopRow", 'i', 128, false, 150, 100, -1, 150, 100, true},
      {"DownToTheLine", 'm', 0, false, 100, 157, -1, 100, 159, false},
      {"DownAtTheLine", 'm', 0, false, 100, 158, -1, 100, 158, true},
      {"DownAndOut", 'm', 0, true, 100, 158, DIR_BOTTOM, 100, 160, false},
      {"LeftToTheLine", 'j', 0, false, 13 - W, 100, -1, 9 - W, 100, false},
      {"LeftAtTheLine", 'j', 0, false, 12 - W, 100, -1, 12 - W, 100, true},
      {"LeftAndOut", 'j', 0, true, 12 - W, 100, DIR_LEFT, 8 - W, 100, false},
      {"RightToTheLine", 'k', 0, false, 309, 100, -1, 313, 100, false},
      {"RightAtTheLine", 'k', 0, false, 310, 100, -1, 310, 100, true},
      {"RightAndOut", 'k', 0, true, 310, 100, DIR_RIGHT, 314, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<int16_t, 4> exits = {N, N, N, N};
    const int16_t direction = c.key == 'i'   ? DIR_TOP
                              : c.key == 'm' ? DIR_BOTTOM
                              : c.key == 'k' ? DIR_RIGHT
                                             : DIR_LEFT;
    if (c.open) exits[static_cast<std::size_t>(direction)] = OPEN;
    stand(c.x, c.y, c.horizon, exits);
    platform.type_scan(testing::SCAN_H);  // typed ahead
    EXPECT_EQ(walk_step(g, c.key), c.result);
    EXPECT_EQ(g.figure_x, c.to_x);
    EXPECT_EQ(g.figure_y, c.to_y);
    EXPECT_EQ(said("Nirra cannot go that way!"), c.refused);
    EXPECT_EQ(g.keyboard.free_count, RING_SIZE);  // stepped or refused, the key is gone
  }
}

TEST_F(Walk, SidewaysStepsTurnHerAndCycleTheFramesUpAndDownKeepThem) {
  stand(100, 100, 0, {PATHS, PATHS, PATHS, PATHS});
  const std::vector<std::pair<int16_t, std::array<int16_t, 2>>> steps = {
      {'k', {3, 1}}, {'k', {3, 2}}, {'i', {3, 2}}, {'k', {3, 0}},
      {'j', {0, 1}}, {'m', {0, 1}}, {'j', {0, 2}},
  };
  for (const auto& [key, facing_and_step] : steps) {
    walk_step(g, key);
    EXPECT_EQ(g.figure_facing, facing_and_step[0]) << char(key);
    EXPECT_EQ(g.figure_step, facing_and_step[1]) << char(key);
  }
}

TEST_F(Walk, FindsTheHiddenToolWhenHerWidenedBoxTouchesItOnce) {
  // The hatchet's picture covers (240, 70) to (249, 79); her box is widened by
  // five pixels on the left and top and four on the right and bottom.
  g.current_place = CLEARING;
  for (int16_t x : {int16_t{239 - 4 - W}, int16_t{240 - 4 - W}}) {  // after the step
    const bool touches = x + W + 4 >= 240;
    stand(static_cast<int16_t>(x - 4), 70, 60, {-1, -1, -1, -1});
    Place& clearing = g.places[CLEARING];
    clearing.tool_id = OBJ_HATCHET;
    clearing.object_count[OBJ_HATCHET] = 0;
    g.here_tool_id = OBJ_HATCHET;
    g.here_tool_x = 240;
    g.here_tool_y = 70;
    g.tool_shown = 0;
    walk_step(g, 'k');
    EXPECT_EQ(said("Nirra found the hatchet."), touches) << x;
    EXPECT_EQ(g.tool_shown, touches ? 1 : 0) << x;
    EXPECT_EQ(clearing.object_count[OBJ_HATCHET], touches ? 1 : 0) << x;
    EXPECT_EQ(clearing.tool_id, touches ? -1 : OBJ_HATCHET) << x;
  }
  // Walking over the spot again finds nothing more.
  lines.clear();
  walk_step(g, 'j');
  walk_step(g, 'k');
  EXPECT_FALSE(said("Nirra found the hatchet."));
  EXPECT_EQ(g.places[CLEARING].object_count[OBJ_HATCHET], 1);
}

TEST_F(Walk, InTheDenTheFoxIsCheckedAfterEveryStepRefusedOrLeaving) {
  g.current_place = FOXS_DEN;
  g.cave_chosen = 1;
  g.fox_state = 0;
  struct Case {
    const char* name;
    int16_t key, x, y;
    std::array<int16_t, 4> exits;
    int16_t result;
  };
  const Case cases[] = {
      {"Refused", 'j', 12 - W, 100, {-1, -1, -1, -1}, -1},
      {"Leaving", 'j', 12 - W, 100, {-1, -1, -1, BERRY_PATCH}, DIR_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand(c.x, c.y, 50, c.exits);
    // The fox sits right beside her.
    g.animal_x = 10;
    g.animal_y = 120;
    EXPECT_EQ(walk_step(g, c.key), c.result);
    EXPECT_TRUE(said("It will bite her."));
  }
}

}  // namespace
}  // namespace kessamoor
