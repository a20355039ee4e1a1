// SPDX-License-Identifier: GPL-3.0-or-later
// Which dangerous animal comes, and the rhythm of its steps as it closes in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "graphics/draw.h"
#include "graphics/figure.h"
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
      const int16_t seed = g.rand_seed;
      for (int i = 0; i < 200; ++i) EXPECT_EQ(choose_danger(g), 0);
      EXPECT_EQ(g.rand_seed, seed);  // nothing is drawn for a shelter
    }
    g.current_place = PATHS;
    int comes = 0;
    std::array<int, 3> kinds{};
    auto scratch = std::make_unique<GameState>();
    for (int i = 0; i < 3000; ++i) {
      // One number says whether an animal comes and, only if one does, one more which.
      scratch->rand_seed = g.rand_seed;
      const int16_t came = choose_danger(g);
      rand_next(*scratch);
      if (came == 1) rand_next(*scratch);
      ASSERT_EQ(g.rand_seed, scratch->rand_seed) << i;
      if (came == 0) continue;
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

// What each key does while the animal closes in, and the one number drawn for a
// shot at the rattlesnake, only once the aim holds.
TEST_F(Danger, KeysDuringTheEncounterAndTheShotsDraw) {
  struct Case {
    const char* name;
    int16_t kind, slingshot;
    const char* keys;
    bool hit_seed;  // a generator state whose next random_below (4) is 3
    std::vector<std::string> said, not_said;
    int draws;
    bool caught;
  };
  const Case cases[] = {
      {"snake, no weapon",
       ANIMAL_SNAKE,
       0,
       "o",
       false,
       {"Nirra has nothing to aim with."},
       {"Nirra missed.", "Nirra hit the rattlesnake."},
       0,
       true},
      {"snake, the weapon not in hand",
       ANIMAL_SNAKE,
       1,
       "of",
       false,
       {"Nirra does not have the spear", "with her."},
       {"Nirra missed."},
       0,
       true},
      {"snake, a miss",
       ANIMAL_SNAKE,
       1,
       "os",
       false,
       {"Does Nirra want to shoot with the", "O.K. Nirra is aiming left.", "Nirra missed."},
       {"Type 'R' for release."},
       1,
       true},
      {"snake, a hit",
       ANIMAL_SNAKE,
       1,
       "ps",
       true,
       {"O.K. Nirra is aiming right.", "Nirra hit the rattlesnake."},
       {"Type 'R' for release.", "Nirra missed."},
       1,
       false},
      {"coyote, slingshot in hand",
       ANIMAL_COYOTE,
       1,
       "o",
       true,
       {"Nirra has nothing to defend herself", "against this animal."},
       {"Does Nirra want to shoot with the"},
       0,
       true},
      {"lion, any other key",
       ANIMAL_LION,
       0,
       "q",
       false,
       {"There is a dangerous animal in the area"},
       {"Are you sure you wish to quit?"},
       0,
       true},
      {"lion, an edge without an exit",
       ANIMAL_LION,
       0,
       "k",
       false,
       {"Nirra cannot go that way!"},
       {"Wow! Nirra just barely got away"},
       0,
       true},
  };
  auto scratch = std::make_unique<GameState>();
  int16_t hit_seed = 1;
  for (;; ++hit_seed) {
    scratch->rand_seed = hit_seed;
    if (random_below(*scratch, 4) == 3) break;
  }
  for (const Case& c : cases) {
    for (int16_t k = 0; k < 3; ++k)
      testing::solid_picture(g.animal_pictures[static_cast<std::size_t>(k)], 10, 10, 2);
    g.screen.memory.fill(0);
    lines.clear();
    g.current_place = WHEAT_FIELD;
    g.places[WHEAT_FIELD].horizon_y = 40;
    g.places[WHEAT_FIELD].exits = {-1, -1, -1, -1};
    g.thirst = 0;
    g.aiming = 0;
    g.danger_kind = c.kind;
    g.held[OBJ_SLINGSHOT] = c.slingshot;
    g.figure_x = 310;  // at the right edge, far from the animal's start at (0, 140)
    g.figure_y = 100;
    g.rand_seed = c.hit_seed ? hit_seed : 1;
    scratch->rand_seed = g.rand_seed;
    for (int i = 0; i < c.draws; ++i) rand_next(*scratch);
    const uint32_t start = platform.clock;
    platform.on_idle = [&](testing::FakePlatform& p) {
      if (p.clock != start + 10) return;
      for (const char* k = c.keys; *k != '\0'; ++k) p.type_scan(testing::scan_of(*k));
    };
    bool caught = false;
    g.transcript = [&](std::string_view line) {
      lines.emplace_back(line);
      if (line.find("got Nirra") != std::string_view::npos) throw ProgramEnd{0};
    };
    try {
      animal_attack(g);
    } catch (const ProgramEnd&) {
      caught = true;
    }
    EXPECT_EQ(caught, c.caught) << c.name;
    for (const auto& line : c.said) EXPECT_TRUE(said(line)) << c.name << ": " << line;
    for (const auto& line : c.not_said) EXPECT_FALSE(said(line)) << c.name << ": " << line;
    EXPECT_EQ(g.rand_seed, scratch->rand_seed) << c.name;
    if (!c.caught) {  // the snake is gone from the screen, and nothing more comes
      int coloured = 0;
      for (int y = 0; y < 168; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) coloured += get_pixel(g.screen, x, y) != 0 ? 1 : 0;
      EXPECT_EQ(coloured, 0) << c.name;
      EXPECT_EQ(g.current_place, WHEAT_FIELD);
    }
  }
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

// Nirra walks back and forth while the lion closes in and crosses over her: every
// layer must still put back exactly what lay under it.
TEST_F(Danger, WalkingUnderTheAnimalLeavesNoGhosts) {
  testing::solid_picture(g.animal_pictures[ANIMAL_LION], 10, 10, 2);
  for (auto& frame : g.figure_frames) testing::solid_picture(frame, 8, 8, 1);
  g.figure_max_w = g.figure_max_h = 8;
  g.current_place = MEADOW;
  g.places[MEADOW].horizon_y = 40;
  g.places[MEADOW].exits = {-1, -1, -1, -1};
  g.danger_kind = ANIMAL_LION;
  g.figure_x = FIGURE_UNPLACED;
  move_figure(g, 40, 136, 0);
  constexpr int16_t NOT_OUT = -500;
  g.animal_x = NOT_OUT;
  int ghosts = 0;
  int checks = 0;
  bool left = true;
  platform.on_idle = [&](testing::FakePlatform& p) {
    if (g.animal_x == NOT_OUT) return;
    // The place itself is blank: with the animal and then Nirra taken off a copy of
    // the screen, nothing may be left of either.
    Screen bare = g.screen;
    draw_picture(bare, g.animal_background, static_cast<int16_t>(g.animal_x - 5),
                 static_cast<int16_t>(g.animal_y - 5), DRAW_COPY);
    draw_picture(bare, g.figure_background, g.figure_x, g.figure_y, DRAW_COPY);
    ++checks;
    for (int y = 0; y < 168; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) ghosts += get_pixel(bare, x, y) != 0;
    if (p.keyboard->free_count == RING_SIZE && p.clock % 3 == 0) {
      p.type_scan(testing::scan_of(left ? 'j' : 'k'));
      left = !left;
    }
  };
  g.transcript = [&](std::string_view line) {
    if (line.find("got Nirra") != std::string_view::npos) throw ProgramEnd{0};
  };
  EXPECT_THROW(animal_attack(g), ProgramEnd);
  EXPECT_GT(checks, 20);
  EXPECT_EQ(ghosts, 0);
}

}  // namespace
}  // namespace kessamoor
