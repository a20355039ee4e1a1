// SPDX-License-Identifier: GPL-3.0-or-later
// Where a released shot goes: the aim height, the tolerance of the level and the
// side Nirra faces.
#include <gtest/gtest.h>

#include "survival/survival_fixture.h"
#include "world/commands.h"

namespace kessamoor {
namespace {

class Shot : public testing::SurvivalGame {
 protected:
  Shot() {
    g.figure_x = 100;  // right edge 119; the aim height is row 50 + 40 / 5 = 58
    g.figure_y = 50;
    g.target_w = 10;
    g.target_h = 6;
    g.target_x = {0, 0, 0};
    g.target_y = {500, 500, 500};  // far below every aim
    g.aiming = 1;
  }
  // Puts target 1 with its centre at (cx, cy).
  void target_at(int16_t cx, int16_t cy) {
    g.target_x[1] = static_cast<int16_t>(cx - 5);
    g.target_y[1] = static_cast<int16_t>(cy - 3);
  }
};

TEST_F(Shot, HitsAtTheAimHeightOnTheSideSheFacesAsFarAsTheEdge) {
  struct Case {
    int16_t level, facing, cx, cy;
    bool hit;
  };
  const Case cases[] = {
      {1, 0, 45, 70, true},    // 12 rows below the aim: within 15 at level 1
      {2, 0, 45, 70, false},   // but not within 10 at level 2
      {3, 0, 45, 67, true},    //
      {1, 0, 119, 58, true},   // the right edge still counts facing left
      {1, 0, 120, 58, false},  // just beyond it does not
      {1, 3, 100, 58, true},   // facing right from her left edge on
      {1, 3, 99, 58, false},   //
      {1, 3, 318, 44, true},   // 14 rows above, at the far edge
      {1, 3, 318, 43, false},  // 15 rows is too many
  };
  for (const Case& c : cases) {
    lines.clear();
    g.level = c.level;
    g.figure_facing = c.facing;
    g.current_place = FISHING_CREEK;
    g.target_kind = 1;
    g.places[FISHING_CREEK].object_count[OBJ_FISH] = 0;
    g.aiming = 1;
    target_at(c.cx, c.cy);
    release_shot(g);
    EXPECT_EQ(g.aiming, 0);
    EXPECT_EQ(said("Nirra just caught a fish."), c.hit)
        << c.level << " " << c.facing << " " << c.cx << "," << c.cy;
    EXPECT_EQ(said("Nirra missed..."), !c.hit);
    EXPECT_EQ(g.places[FISHING_CREEK].object_count[OBJ_FISH], c.hit ? 1 : 0);
  }
}

TEST_F(Shot, ARabbitHitLiesInTheRabbitFieldOnePerShot) {
  g.level = 1;
  g.figure_facing = 3;
  g.current_place = RABBIT_FIELD;
  g.target_kind = 0;
  g.target_x = {200, 250, 300};
  g.target_y = {55, 55, 55};
  release_shot(g);
  release_shot(g);
  EXPECT_EQ(g.places[RABBIT_FIELD].object_count[OBJ_RABBITS], 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Nirra just hit a rabbit."), 2);
}

}  // namespace
}  // namespace kessamoor
