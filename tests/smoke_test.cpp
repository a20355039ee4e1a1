// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/state.h"

// A newly made GameState must already hold 1 in rand_seed.
TEST(GameState, StartsWithTheGeneratorAtOne) {
  kessamoor::GameState s;
  EXPECT_EQ(s.rand_seed, 1);
}
