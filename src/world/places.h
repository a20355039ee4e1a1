// SPDX-License-Identifier: GPL-3.0-or-later
// The places: walking between them and the queries on the current one.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;
struct GameState;

// One step of the walk for a key, with a tool found on the way; what walk_step
// returns.
int16_t step_and_look(Game& g, int16_t key);
// Nirra is now in the place beyond that edge of this one.
void follow_exit(GameState& s, int16_t direction);
int16_t has_exit(const GameState& s, int16_t direction);
int16_t count_here(const GameState& s, int16_t object);
void set_count(GameState& s, int16_t place, int16_t object, int16_t count);
int16_t at_own_shelter(const GameState& s);
int16_t at_other_den(const GameState& s);
int16_t den_fox_wild(const GameState& s);

}  // namespace kessamoor
