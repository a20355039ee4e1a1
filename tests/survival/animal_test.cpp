// SPDX-License-Identifier: GPL-3.0-or-later
// How an animal moves and touches: the line from its anchor to Nirra, worked in
// single-precision values with double sums, and its save-under at the screen edge.
#include <gtest/gtest.h>

#include "graphics/draw.h"
#include "survival/survival.h"
#include "survival/survival_fixture.h"

namespace kessamoor {
namespace {

TEST(AnimalPoint, LiesTheFractionOfTheWayAndTruncatesTowardZero) {
  struct Case {
    int16_t ax, ay, cx, cy;
    double s;
    int16_t x, y;
  };
  const Case cases[] = {
      {0, 140, 150, 100, 0.5, 75, 120},
      {160, 80, 60, 130, static_cast<double>(0.01F), 159, 80},  // 159.0 and 80.5
      {160, 80, 60, 130, 0.0, 160, 80},
      {0, 140, 150, 100, 1.0, 150, 100},
      {0, 140, -10, 100, 0.25, -2, 130},  // -2.5 goes to -2, not -3
      // 160.99999998 in doubles rounds to 161 as a single before it is truncated.
      {160, 80, 260, 80, static_cast<double>(0.01F), 161, 80},
  };
  for (const Case& c : cases) {
    const AnimalPoint p = animal_point(c.ax, c.ay, c.cx, c.cy, c.s);
    EXPECT_EQ(p.x, c.x) << c.ax << "," << c.ay << " to " << c.cx << "," << c.cy << " s " << c.s;
    EXPECT_EQ(p.y, c.y) << c.ax << "," << c.ay << " to " << c.cx << "," << c.cy << " s " << c.s;
  }
}

class AnimalStep : public testing::SurvivalGame {
 protected:
  AnimalStep() {
    testing::solid_picture(g.animal_pictures[ANIMAL_COYOTE], 10, 10, 2);
    g.figure_x = 100;  // inner box (104, 104) to (115, 135)
    g.figure_y = 100;
  }
};

TEST_F(AnimalStep, TouchIsJudgedWhereTheAnimalStoodBeforeTheStep) {
  g.animal_x = 100;  // its box reaches x 104, the inner box's first column
  g.animal_y = 120;
  show_animal(g, ANIMAL_COYOTE, 1);
  EXPECT_EQ(animal_step(g, ANIMAL_COYOTE, 0.0, 0, 140), 1);
  EXPECT_EQ(g.animal_x, 0);
  EXPECT_EQ(g.animal_y, 140);
  EXPECT_EQ(animal_step(g, ANIMAL_COYOTE, 0.0, 0, 140), 0);
}

TEST_F(AnimalStep, ABrushAlongTheFiguresOuterMarginIsNoTouch) {
  g.animal_x = 99;  // its box ends at x 103, inside the 4-pixel margin
  g.animal_y = 120;
  show_animal(g, ANIMAL_COYOTE, 1);
  EXPECT_EQ(animal_step(g, ANIMAL_COYOTE, 0.0, 0, 140), 0);
}

TEST_F(AnimalStep, AnAnimalHalfOffTheLeftEdgeIsTakenOffCleanly) {
  for (int y = 0; y < 168; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      put_pixel(g.screen, x, y, static_cast<uint8_t>((x + y) % 3));
  const auto before = g.screen.memory;
  g.animal_x = 0;
  g.animal_y = 140;
  show_animal(g, ANIMAL_COYOTE, 1);
  EXPECT_EQ(get_pixel(g.screen, 0, 140), 2);
  EXPECT_EQ(get_pixel(g.screen, 4, 144), 2);
  EXPECT_EQ(get_pixel(g.screen, 5, 140), (5 + 140) % 3);  // its right half ends at x 4
  show_animal(g, ANIMAL_COYOTE, 0);
  EXPECT_EQ(g.screen.memory, before);
}

TEST_F(AnimalStep, TheAnimalsTransparentPixelsLeaveTheSceneVisible) {
  auto& p = g.animal_pictures[ANIMAL_COYOTE];
  testing::solid_picture(p, 8, 1, 0);
  p[4] = 0xC0;  // one pixel of colour 3, then colour 0
  for (int x = 0; x < 8; ++x) put_pixel(g.screen, 156 + x, 80, 1);
  g.animal_x = 160;
  g.animal_y = 80;
  show_animal(g, ANIMAL_COYOTE, 1);
  EXPECT_EQ(get_pixel(g.screen, 156, 80), 3);
  EXPECT_EQ(get_pixel(g.screen, 157, 80), 1);
}

}  // namespace
}  // namespace kessamoor
