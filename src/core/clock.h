// SPDX-License-Identifier: GPL-3.0-or-later
// Chance and time: the 15-bit generator from its fixed seed, and the tick clock.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;
struct GameState;

int16_t rand_next(GameState& s);
double random_fraction(GameState& s);
int16_t random_below(GameState& s, int16_t n);
uint32_t read_ticks(Game& g);

// The ticks from FROM to TO, right across the counter's wrap (negative: TO comes
// first); the ticks since START by the clock; whether the tick DUE has come.
constexpr int32_t ticks_between(uint32_t from, uint32_t to) {
  return static_cast<int32_t>(to - from);
}
inline int32_t ticks_since(Game& g, uint32_t start) { return ticks_between(start, read_ticks(g)); }
inline bool tick_reached(Game& g, uint32_t due) { return ticks_since(g, due) >= 0; }

}  // namespace kessamoor
