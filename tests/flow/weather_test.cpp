// SPDX-License-Identifier: GPL-3.0-or-later
// The weather's schedule over a whole summer at each level, and how the snow is
// laid into the screen memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "flow/winter.h"
#include "support/summer_game.h"

namespace kessamoor {
namespace {

using summer_testing::SummerGame;

struct Summer {
  std::vector<int> flurries;  // visits with "Snow flurries are coming down."
  int blizzard = 0;           // visit of "Blizzard coming through.", 0 none
};

// Enters visit after visit, as the turn loop would, until the game ends or the
// visit limit; the try-again question is answered "y".
Summer live_through(SummerGame& t, int last_visit) {
  Summer s;
  t.type("y");
  for (int visit = 1; visit <= last_visit && t.g.level_over == 0; ++visit) {
    t.g.visit_count = static_cast<int16_t>(visit);
    t.lines.clear();
    weather_step(t.g);
    if (t.said("Snow flurries are coming down.")) s.flurries.push_back(visit);
    if (t.said("Blizzard coming through.")) s.blizzard = visit;
  }
  return s;
}

TEST(Weather, Level1HasNoWinter) {
  SummerGame t;
  t.start('1', 'l', PATHS);
  const Summer s = live_through(t, 200);
  EXPECT_TRUE(s.flurries.empty());
  EXPECT_EQ(s.blizzard, 0);
  EXPECT_EQ(t.g.snowfall_count, 0);
  EXPECT_EQ(t.g.next_weather_visit, 14);
  EXPECT_EQ(t.g.level_over, 0);
}

TEST(Weather, Level2SnowsAtFixedVisitsAndTheBlizzardEndsTheGame) {
  SummerGame t;
  t.start('2', 'l', PATHS);
  const Summer s = live_through(t, 200);
  EXPECT_EQ(s.flurries, (std::vector<int>{14, 24, 44}));
  EXPECT_EQ(s.blizzard, 65);
  EXPECT_EQ(t.g.snowfall_count, 4);
  EXPECT_EQ(t.g.level_over, 1);
  EXPECT_EQ(t.g.quit_program, 0);
  EXPECT_TRUE(t.said("Do you and Nirra want to try again?"));
}

TEST(Weather, FirstVisitsLeaveTheScheduleAlone) {
  SummerGame t;
  t.start('3', 'l', PATHS);
  live_through(t, 3);
  EXPECT_EQ(t.g.next_weather_visit, -1);
  live_through(t, 4);
  EXPECT_GE(t.g.next_weather_visit, 15);
  EXPECT_LE(t.g.next_weather_visit, 24);
}

// Whatever the generator draws, three flurries 15..24 visits apart and the
// blizzard at 75.
TEST(Weather, Level3FlurriesWanderButTheBlizzardComesAt75) {
  for (const int16_t seed : std::array<int16_t, 5>{1, 2, 777, 12345, 32767}) {
    SummerGame t;
    t.start('3', 'l', PATHS);
    t.g.rand_seed = seed;
    const Summer s = live_through(t, 200);
    ASSERT_EQ(s.flurries.size(), 3u) << "seed " << seed;
    int before = 0;
    for (int visit : s.flurries) {
      EXPECT_GE(visit - before, 15) << "seed " << seed;
      EXPECT_LE(visit - before, 24) << "seed " << seed;
      before = visit;
    }
    EXPECT_EQ(s.blizzard, 75) << "seed " << seed;
  }
}

int white_bytes(const Screen& s, int from, int to, int step) {
  int n = 0;
  for (int o = from; o < to; o += step) n += s.memory[static_cast<std::size_t>(o)] == 0xFF;
  return n;
}

TEST(Snowfall, WhitensThePictureAreaOnly) {
  struct Case {
    int16_t passes;
    int even_rows_white;  // of the 6720 bytes of even rows 0..166
  };
  for (const Case c : {Case{1, 2240}, Case{2, 4480}, Case{3, 6720}, Case{9, 6720}}) {
    SummerGame t;
    t.start('2', 'l', PATHS);
    t.g.screen.memory.fill(0);
    snowfall(t.g, c.passes);
    const Screen& s = t.g.screen;
    EXPECT_EQ(white_bytes(s, 0, 0x1A40, 1), c.even_rows_white) << c.passes << " passes";
    EXPECT_EQ(s.memory[0], 0xFF);
    EXPECT_EQ(s.memory[1] == 0xFF, c.passes >= 2);
    // The odd rows get the same bytes every pass: one in three.
    EXPECT_EQ(white_bytes(s, 0x2000, 0x3A40, 3), 2240) << c.passes << " passes";
    EXPECT_EQ(white_bytes(s, 0x2000, 0x3A40, 1), 2240) << c.passes << " passes";
    // Nothing below the picture: the window's rows and the unused gap.
    EXPECT_EQ(white_bytes(s, 0x1A40, 0x2000, 1), 0);
    EXPECT_EQ(white_bytes(s, 0x3A40, SCREEN_BYTES, 1), 0);
  }
}

// The flurries fall in one, two and three passes and the blizzard in nine; a pass
// whitens a third of the even rows' bytes and takes the same time as any other,
// long enough for the snow to be seen spreading.
TEST(Weather, EachStepSnowsHarderThanTheLast) {
  SummerGame t;
  t.start('2', 'l', PATHS);
  t.type("y");
  uint32_t scores_shown = 0;  // the blizzard's snow has fallen by then
  t.g.transcript = [&](std::string_view line) {
    if (line.starts_with("Nirra has ")) scores_shown = t.p.clock;
  };
  struct Step {
    int visit;
    int even_rows_white;
    uint32_t ticks;
  };
  std::vector<Step> steps;
  for (int visit = 1; visit <= 65; ++visit) {
    t.g.visit_count = static_cast<int16_t>(visit);
    t.g.screen.memory.fill(0);
    const uint32_t before = t.p.clock;
    weather_step(t.g);
    const uint32_t after = scores_shown != 0 ? scores_shown : t.p.clock;
    if (after != before)
      steps.push_back({visit, white_bytes(t.g.screen, 0, 0x1A40, 1), after - before});
  }
  ASSERT_EQ(steps.size(), 4u);
  const int passes[] = {1, 2, 3, 9};
  const int visits[] = {14, 24, 44, 65};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[i].visit, visits[i]);
    EXPECT_EQ(steps[i].even_rows_white, 2240 * std::min(passes[i], 3)) << "visit " << visits[i];
    EXPECT_EQ(steps[i].ticks, static_cast<uint32_t>(passes[i]) * steps[0].ticks)
        << "visit " << visits[i];
  }
  // Ten ticks before a pass and one after every hundred of its 4480 bytes.
  EXPECT_GE(steps[0].ticks, 10u + 44u);
}

}  // namespace
}  // namespace kessamoor
