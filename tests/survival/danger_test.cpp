// Which dangerous animal comes, and the rhythm of its steps as it closes in.
#include <gtest/gtest.h>

#include <vector>

#include "survival/survival.h"
#include "survival/survival_fixture.h"

namespace kessamoor {
namespace {

using Danger = testing::SurvivalGame;

TEST_F(Danger, AtLevelOneEachAnimalComesToItsHomeFromTheTenthVisit) {
  struct Case {
    int16_t place, visit, comes, kind;
  };
  const Case cases[] = {
      {WHEAT_FIELD, 9, 0, -1},
      {WHEAT_FIELD, 10, 1, ANIMAL_SNAKE},
      {RABBIT_FIELD, 10, 1, ANIMAL_COYOTE},
      {MEADOW, 57, 1, ANIMAL_LION},
      {PATHS, 10, 0, -1},
      {FISHING_CREEK, 30, 0, -1},
  };
  g.level = 1;
  for (const Case& c : cases) {
    g.current_place = c.place;
    g.visit_count = c.visit;
    const int16_t seed = g.rand_seed;
    EXPECT_EQ(choose_danger(g), c.comes) << c.place << " visit " << c.visit;
    EXPECT_EQ(g.danger_kind, c.kind) << c.place << " visit " << c.visit;
    EXPECT_EQ(g.rand_seed, seed);  // level 1 draws no numbers
  }
}

TEST_F(Danger, AtLevelsTwoAndThreeAboutOneVisitInThreeButNeverAtTheShelters) {
  for (const int16_t level : {int16_t{2}, int16_t{3}}) {
    g.level = level;
    g.visit_count = 40;
    for (int16_t place : {FOXS_DEN, CLEARING}) {
      g.current_place = place;
      for (int i = 0; i < 200; ++i) EXPECT_EQ(choose_danger(g), 0);
    }
    g.current_place = PATHS;
    int comes = 0;
    std::array<int, 3> kinds{};
    for (int i = 0; i < 3000; ++i) {
      if (choose_danger(g) == 0) continue;
      ++comes;
      ++kinds[static_cast<std::size_t>(g.danger_kind)];
    }
    EXPECT_NEAR(comes, 956, 120);  // 3187 in 10000
    for (int n : kinds) EXPECT_GT(n, 200);
  }
}

TEST_F(Danger, StepsComeAlternatelyOneAndTwoTicksApartUntilSheIsCaught) {
  testing::solid_picture(g.animal_pictures[ANIMAL_LION], 10, 10, 2);
  g.current_place = MEADOW;
  g.places[MEADOW].horizon_y = 40;
  g.danger_kind = ANIMAL_LION;  // silent: no call holds the steps up
  g.figure_x = 290;             // far from the lion's start at (0, 140)
  g.figure_y = 10;
  std::vector<uint32_t> moves;
  int16_t last_x = -1;
  platform.on_idle = [&](testing::FakePlatform& p) {
    if (g.animal_x != last_x) moves.push_back(p.clock);
    last_x = g.animal_x;
  };
  g.transcript = [&](std::string_view line) {
    lines.emplace_back(line);
    if (line.find("got Nirra") != std::string_view::npos) throw ProgramEnd{0};
  };
  EXPECT_THROW(animal_attack(g), ProgramEnd);
  EXPECT_TRUE(said("The mountain lion got Nirra."));
  ASSERT_GT(moves.size(), 30U);
  // moves[0] is the lion drawn at its start; the steps follow at 2, 1, 2, 1, ...
  for (std::size_t i = 2; i < moves.size(); ++i)
    EXPECT_EQ(moves[i] - moves[i - 1], i % 2 == 0 ? 2U : 1U) << i;
  EXPECT_EQ(g.target_kind, -1);
}

}  // namespace
}  // namespace kessamoor
