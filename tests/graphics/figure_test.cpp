// SPDX-License-Identifier: GPL-3.0-or-later
// The walking figure, the fixed sprites and the tool on a real Game.
#include <gtest/gtest.h>

#include "graphics/layers.h"

namespace kessamoor::layers_test {
namespace {

TEST_F(Layers, TheFirstPlacingOnlyDrawsTheFigure) {
  move_figure(g, 100, 50, 0);
  EXPECT_EQ(g.figure_shown, 1);
  EXPECT_EQ(g.figure_w, 14);
  EXPECT_EQ(g.figure_h, 30);
  Screen expected = place;
  ref::draw_picture(expected, g.figure_frames[0], 100, 50, DRAW_OR);
  EXPECT_EQ(g.screen.memory, expected.memory);
  // Shown again, or taken off twice, changes nothing more.
  show_figure(g, 1);
  EXPECT_EQ(g.screen.memory, expected.memory);
  show_figure(g, 0);
  show_figure(g, 0);
  EXPECT_EQ(g.screen.memory, place.memory);
  EXPECT_EQ(g.figure_shown, 0);
}

TEST_F(Layers, AFigureNotPlacedIsNeverShown) {
  show_figure(g, 1);
  show_tool(g, 0, OBJ_HATCHET);  // no tool shown: nothing to do
  EXPECT_EQ(g.screen.memory, place.memory);
  EXPECT_EQ(g.figure_shown, 0);
}

TEST_F(Layers, AQuickMoveRedrawsOnlyTheStripsThatChange) {
  move_figure(g, 100, 50, 3);
  const Screen before = g.screen;
  move_figure(g, 104, 50, 3);
  // Outside the old and the new box nothing changed; the column the figure left
  // shows the place again.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool in_boxes = x >= 100 && x < 118 && y >= 50 && y < 80;
      const Screen& expected = !in_boxes ? before : place;
      if (!in_boxes || x < 104) {
        ASSERT_EQ(get_pixel(g.screen, x, y), get_pixel(expected, x, y)) << x << "," << y;
      }
    }
  // The quick move keeps the figure's size and shown flag.
  EXPECT_EQ(g.figure_shown, 1);
  EXPECT_EQ(g.figure_w, 14);
  EXPECT_EQ(picture_width(g.figure_composite), 14);
}

TEST_F(Layers, AMoveWhileTheFigureIsOffPutsItBackProperly) {
  move_figure(g, 100, 50, 3);
  show_figure(g, 0);
  move_figure(g, 104, 50, 3);
  EXPECT_EQ(g.figure_shown, 1);
  expect_layers_exact("moved while off");
  show_figure(g, 0);
  EXPECT_EQ(g.screen.memory, place.memory);
}

TEST_F(Layers, WalkingNextToARabbitTakesItOffAndPutsItBackOverTheFigure) {
  // Rabbits running, one of them just left of where Nirra will stand.
  g.target_kind = 0;
  g.target_clock = 1;
  g.target_w = picture_width(g.target_pictures[0]);
  g.target_h = picture_height(g.target_pictures[0]);
  g.target_x = {120, -100, -200};
  g.target_y[0] = 60;
  show_targets(g, 1);
  ASSERT_EQ(g.target_drawn[0], 1);
  move_figure(g, 128, 55, 0);  // lands on the rabbit: it is drawn again on top
  expect_layers_exact("on the rabbit");
  g.figure_step = 1;
  move_figure(g, 124, 55, 0);
  EXPECT_EQ(g.target_drawn[0], 1);
  expect_layers_exact("walked left by 4");
  show_targets(g, 0);
  show_figure(g, 0);
  EXPECT_EQ(g.screen.memory, place.memory);
}

TEST_F(Layers, TheToolComesAndGoesUnderTheFigure) {
  move_figure(g, 196, 104, 3);  // standing on the spot where the tool lies
  show_tool(g, 1, OBJ_HATCHET);
  EXPECT_EQ(g.tool_shown, 1);
  expect_layers_exact("tool shown");
  show_tool(g, 1, OBJ_HATCHET);
  expect_layers_exact("tool shown twice");
  show_tool(g, 0, OBJ_HATCHET);
  EXPECT_EQ(g.tool_shown, 0);
  expect_layers_exact("tool picked up");
}

TEST(RectsOverlap, SharesAPixelOrNot) {
  struct {
    std::array<int16_t, 8> r;
    int16_t expected;
  } cases[] = {
      {{0, 0, 9, 9, 9, 9, 20, 20}, 1},                                     // one corner pixel
      {{0, 0, 9, 9, 10, 0, 20, 9}, 0},                                     // side by side
      {{0, 0, 9, 9, 0, 10, 9, 20}, 0},                                     // one above the other
      {{0, 0, 20, 20, 5, 5, 6, 6}, 1},                                     // one inside the other
      {{5, 5, 6, 6, 0, 0, 20, 20}, 1},  {{0, 0, 20, 2, 5, -5, 6, 10}, 1},  // a cross
      {{-10, 0, -1, 5, 0, 0, 5, 5}, 0},
  };
  for (const auto& c : cases) {
    const auto& r = c.r;
    EXPECT_EQ(rects_overlap(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]), c.expected)
        << r[0] << "," << r[1] << "," << r[2] << "," << r[3] << " / " << r[4] << "," << r[5];
  }
}

}  // namespace
}  // namespace kessamoor::layers_test
