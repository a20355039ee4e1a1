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

}  // namespace kessamoor
