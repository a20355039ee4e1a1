// The weather at levels 2 and 3, and the endings of a game.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

enum : int16_t { OUTCOME_LOST = 0, OUTCOME_WON = 1 };

// cape_points of a finished cape: ten rabbits stored at the shelter.
constexpr int16_t CAPE_DONE = 100;

void weather_step(Game& g);
void snowfall(Game& g, int16_t passes);
void check_ready_for_winter(Game& g);
void end_game(Game& g, int16_t outcome);

}  // namespace kessamoor
