#include <gtest/gtest.h>

#include "game/state.h"

TEST(GameState, StartsWithTheGeneratorAtOne) {
  kessamoor::GameState s;
  EXPECT_EQ(s.rand_seed, 1);
}
