// SPDX-License-Identifier: GPL-3.0-or-later
// The weather at levels 2 and 3, the endings of a game and the closing show.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

enum : int16_t { OUTCOME_LOST = 0, OUTCOME_WON = 1 };

void weather_step(Game& g);
void snowfall(Game& g, int16_t passes);
void check_ready_for_winter(Game& g);
void end_game(Game& g, int16_t outcome);
// Carries out the ending a part of the game asked for, if any.
void run_requested_ending(Game& g);
// Four colour wipes and butterfly flights, then "The End": a decorated win.
void closing_show(Game& g);

}  // namespace kessamoor
