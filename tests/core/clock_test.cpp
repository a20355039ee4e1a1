// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "support/fake_platform.h"
#include "text/window.h"

namespace kessamoor {
namespace {

TEST(RandomGenerator, FirstValuesFromTheFixedSeed) {
  // A fresh state starts with seed 1, so these three values depend on the generator alone.
  GameState s;
  EXPECT_EQ(rand_next(s), 3680);
  EXPECT_EQ(rand_next(s), 30947);
  EXPECT_EQ(rand_next(s), 21626);
}

TEST(RandomGenerator, StaysWithinFifteenBitsOverItsWholeCycle) {
  GameState s;
  // A 16-bit seed has at most 65536 values, so 70000 draws go past the longest cycle it could
  // have.
  for (int i = 0; i < 70000; ++i) {
    const int16_t v = rand_next(s);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(RandomBelow, TheTopValueFoldsIntoTheLastOne) {
  // Find the seed whose next value is 32767, then ask for 9 and for 1.
  GameState s;
  int16_t before = 0;
  for (int i = 0; i < 40000; ++i) {
    // Drawing changes the seed, so it is kept first. Putting it back later makes the next draw
    // 32767 again, once for each call below.
    before = s.rand_seed;
    if (rand_next(s) == 32767) break;
  }
  s.rand_seed = before;
  EXPECT_EQ(random_below(s, 9), 8);
  s.rand_seed = before;
  EXPECT_EQ(random_below(s, 1), 0);
}

TEST(RandomBelow, CoversEveryValueAndNoOther) {
  GameState s;
  int seen[10] = {};
  // Here 32768 draws shared among 10 values give 3276.8 each, hence the 3277 below with a margin
  // of 3 for the uneven remainder.
  for (int i = 0; i < 32768; ++i) {
    const int16_t v = random_below(s, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++seen[v];
  }
  for (int v : seen) EXPECT_NEAR(v, 3277, 3);
}

TEST(PauseTicks, WaitsForMoreThanNTicksThenForgetsKeys) {
  for (int16_t n : {int16_t{0}, int16_t{1}, int16_t{30}}) {
    testing::FakePlatform p;
    Game g(p);
    keyboard_install(g.keyboard);
    p.clock = 100;
    p.type_scan(0x16);  // u, typed before the pause
    pause_ticks(g, n);
    // The clock must pass n, not just reach it: from 100, a pause of 30 ends at 131, and a pause
    // of 0 still takes one tick.
    EXPECT_EQ(p.clock, 100u + static_cast<uint32_t>(n) + 1) << n;
    // Every slot of the ring is free again, so the key typed before the pause cannot be read after
    // it.
    EXPECT_EQ(g.keyboard.free_count, RING_SIZE) << n;
  }
}

}  // namespace
}  // namespace kessamoor
