// Placeholders until the weather and the endings are built: no winter comes.
#include "game/winter.h"

namespace kessamoor {

void weather_step(Game&) {}
void snowfall(Game&, int16_t) {}
void check_ready_for_winter(Game&) {}
void end_game(Game&, int16_t) {}

}  // namespace kessamoor
