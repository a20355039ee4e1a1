// SPDX-License-Identifier: GPL-3.0-or-later
// The rabbits and the fish: when they step, where they go, which are drawn, and
// a long walk among them in which every save-under stays exact.
#include <gtest/gtest.h>

#include "graphics/layers.h"

namespace kessamoor::layers_test {
namespace {

class Targets : public Layers {
 protected:
  // Steps once the right number of ticks later.
  void step_after(uint32_t ticks) {
    p.clock += ticks;
    step_targets(g);
  }
  std::array<int16_t, 3> xs() const { return g.target_x; }
};

TEST_F(Targets, StartAtTheFirstCallWithoutDrawing) {
  g.target_kind = 1;
  p.clock = 500;
  step_targets(g);
  EXPECT_EQ(g.target_clock, 500u);
  EXPECT_EQ(g.target_w, 12);
  EXPECT_EQ(g.target_h, 6);
  EXPECT_EQ(xs(), (std::array<int16_t, 3>{0, -100, -200}));
  EXPECT_EQ(g.target_y, (std::array<int16_t, 3>{135, 160, 185}));
  EXPECT_EQ(g.target_base_y, g.target_y);
  EXPECT_EQ(g.screen.memory, place.memory);
  // No targets in this place: nothing starts.
  g.target_kind = -1;
  g.target_clock = 0;
  step_targets(g);
  EXPECT_EQ(g.target_clock, 0u);
}

TEST_F(Targets, FishStepEveryTwoTicksAndRabbitsEveryThree) {
  for (const auto& [kind, ticks] : {std::pair{int16_t{1}, 2u}, {int16_t{0}, 3u}}) {
    g.target_kind = kind;
    g.target_clock = 0;
    step_targets(g);
    for (int step = 0; step < 8; ++step) {
      const auto steps_before = g.target_step;
      step_after(ticks - 1);
      EXPECT_EQ(g.target_step, steps_before) << kind << ": too early";
      step_after(1);
      EXPECT_EQ(g.target_step[0], steps_before[0] + 1) << kind << ": due";
      step_targets(g);  // again within the same tick
      EXPECT_EQ(g.target_step[0], steps_before[0] + 1) << kind << ": twice in a tick";
    }
  }
}

TEST_F(Targets, RabbitsRestThreeStepsAndJumpOverThree) {
  g.target_kind = 0;
  step_targets(g);
  // target 0 from (0, 135): step counts 0, 1 and 5 rest; 2, 3, 4 move 4 pixels
  // and climb one row, drawn 3, 6 and 3 rows above the climbing line.
  struct {
    int16_t x, y, base;
  } expected[] = {{0, 135, 135},  {0, 135, 135},  {4, 131, 134},  {8, 127, 133},  {12, 129, 132},
                  {12, 129, 132}, {12, 129, 132}, {12, 129, 132}, {16, 128, 131}, {20, 124, 130}};
  for (const auto& e : expected) {
    step_after(3);
    EXPECT_EQ(g.target_x[0], e.x);
    EXPECT_EQ(g.target_y[0], e.y);
    EXPECT_EQ(g.target_base_y[0], e.base);
    EXPECT_EQ(g.target_x[1], e.x - 100);
    expect_layers_exact("rabbit step");
  }
}

TEST_F(Targets, ClimbFasterOnTheRightAndStartAgainPastTheEdge) {
  g.target_kind = 1;
  step_targets(g);
  struct {
    int16_t x;
    int16_t x_after, base_after;
  } cases[] = {
      {156, 160, 99},                 // left half: one row
      {160, 164, 97},                 // right half on a multiple of 16: three rows
      {164, 168, 98},                 // right half otherwise: two
      {340, 344, 98}, {344, 0, 135},  // past the edge: back to the start line
  };
  for (const auto& c : cases) {
    show_targets(g, 0);
    g.target_x[0] = c.x;
    g.target_base_y[0] = 100;
    step_after(2);
    EXPECT_EQ(g.target_x[0], c.x_after) << c.x;
    EXPECT_EQ(g.target_base_y[0], c.base_after) << c.x;
    EXPECT_EQ(g.target_y[0], c.base_after) << c.x;
  }
}

TEST_F(Targets, OnlyThoseWhollyAcrossTheScreenAreDrawn) {
  g.target_kind = 1;  // 12 pixels wide
  step_targets(g);
  g.target_x = {0, 1, 307};
  g.target_y = {50, 70, 90};
  show_targets(g, 1);
  EXPECT_EQ(g.target_drawn, (std::array<int16_t, 3>{0, 1, 1}));
  show_targets(g, 0);
  g.target_x = {308, 400, -5};
  show_targets(g, 1);
  EXPECT_EQ(g.target_drawn, (std::array<int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(g.screen.memory, place.memory);
}

TEST_F(Targets, HideTakesOffOnlyThoseThatOverlap) {
  g.target_kind = 1;
  step_targets(g);
  g.target_x = {20, 60, 100};
  g.target_y = {50, 50, 50};
  show_targets(g, 1);
  hide_targets_in(g, 65, 55, 105, 55);  // across the second and the third
  EXPECT_EQ(g.target_drawn, (std::array<int16_t, 3>{1, 0, 0}));
  expect_layers_exact("after hiding two");
}

// Walks about, turns, jumps, finds and drops the tool, shows and takes off the
// cape, while the rabbits or the fish run: after every step the screen shows the
// layers in order and every save-under is the screen below it.
class Walks : public Layers, public ::testing::WithParamInterface<int16_t> {};

TEST_P(Walks, SaveUndersStayExactThroughAnySequence) {
  {
    const int16_t kind = GetParam();
    g.target_kind = kind;
    move_figure(g, 150, 120, 3);
    expect_layers_exact("placed");
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < 4000; ++i) {
      const int action = pick(gen);
      const std::string when = "kind " + std::to_string(kind) + " action " + std::to_string(i);
      const int16_t fx = g.figure_x, fy = g.figure_y;
      if (action < 55) {
        // A step as the movement keys make it; turned back at the edges of the
        // area it roams, which reaches beyond the screen and into the text window.
        switch (pick(gen) % 4) {
          case 0:
            g.figure_step = static_cast<int16_t>((g.figure_step + 1) % 3);
            move_figure(g, static_cast<int16_t>(fx > -10 ? fx - 4 : fx + 4), fy, 0);
            break;
          case 1:
            g.figure_step = static_cast<int16_t>((g.figure_step + 1) % 3);
            move_figure(g, static_cast<int16_t>(fx < 320 ? fx + 4 : fx - 4), fy, 3);
            break;
          case 2:
            move_figure(g, fx, static_cast<int16_t>(fy > -20 ? fy - 2 : fy + 2), g.figure_facing);
            break;
          default:
            move_figure(g, fx, static_cast<int16_t>(fy < 185 ? fy + 2 : fy - 2), g.figure_facing);
            break;
        }
      } else if (action < 60) {
        move_figure(g, fx, fy, pick(gen) < 50 ? 0 : 3);
      } else if (action < 63) {
        move_figure(g, static_cast<int16_t>(pick(gen) * 3 - 10),
                    static_cast<int16_t>(pick(gen) + 60), g.figure_facing);
      } else if (action < 64) {
        // Never asked for by the game, but the save-under must still hold: a short
        // move along both axes at once, by any number of pixels.
        move_figure(g, static_cast<int16_t>(fx + pick(gen) % 31 - 15),
                    static_cast<int16_t>(fy + pick(gen) % 31 - 15), g.figure_facing);
      } else if (action < 66) {
        show_tool(g, static_cast<int16_t>(!g.tool_shown), OBJ_HATCHET);
      } else if (action < 69) {
        cape_shown = !cape_shown;
        show_sprite(g, cape_shown, CAPE_X, CAPE_Y, g.cape_picture, g.cape_background);
      } else {
        p.clock += static_cast<uint32_t>(pick(gen) % 4);
        step_targets(g);
      }
      expect_layers_exact(when);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RabbitsAndFish, Walks, ::testing::Values(int16_t{0}, int16_t{1}));

}  // namespace
}  // namespace kessamoor::layers_test
