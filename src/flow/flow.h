// SPDX-License-Identifier: GPL-3.0-or-later
// The spine: the loop over games and places, one visit of a place, and setup.
#pragma once

#include <cstdint>
#include <span>

namespace kessamoor {

struct Game;

// Plays games until the player quits; returns the program's exit status.
int game_main(Game& g);
// game_main, or the platform ending the program from inside a wait (the window
// closed, a script ran out): the program's exit status either way.
int run_game(Game& g);
void run_turn_loop(Game& g);
void setup_game(Game& g, int16_t first_time);
void place_tools(Game& g);
int16_t pick_tool_place(Game& g);
void build_map(Game& g);
// Level 3's map: 17 swaps of two cells drawn at random, after as many draws as the
// clock's low bits say; the middle cell and the empty cells (PLACE_NONE) stay put.
void shuffle_map(Game& g, std::span<int16_t> cells, int16_t middle);
void place_entry_upkeep(Game& g);

}  // namespace kessamoor
