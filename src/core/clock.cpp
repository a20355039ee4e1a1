// SPDX-License-Identifier: GPL-3.0-or-later
// The 15-bit generator that starts from the same seed in every run, and the tick
// clock that every wait of the game polls.
#include "core/clock.h"

#include "core/game.h"

namespace kessamoor {

int16_t rand_next(GameState& s) {
  // The product wraps in 16 bits; since 32768 divides 65536 the result is exact.
  const auto product = static_cast<uint16_t>(static_cast<uint16_t>(s.rand_seed) * 3677u + 3u);
  s.rand_seed = static_cast<int16_t>(product % 32768u);
  return s.rand_seed;
}

double random_fraction(GameState& s) { return static_cast<double>(rand_next(s)) / 32767.0; }

int16_t random_below(GameState& s, int16_t n) {
  // The generator's top value 32767 gives exactly n and is folded into n - 1.
  auto t = static_cast<int32_t>(static_cast<double>(n) * random_fraction(s));
  if (t < 0) t = 0;
  if (t >= n) t = n - 1;
  return static_cast<int16_t>(t);
}

uint32_t read_ticks(Game& g) { return g.platform.ticks(); }

}  // namespace kessamoor
