// Wood, the shelter, the fox and the dangerous animals.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

void chop_wood(Game& g, int16_t& chop_count);
// Logs put down at the shelter: onto the woodpile, the lean-to or the fire.
void place_logs(Game& g);
// Draws the cape, the fire, the lean-to and the woodpile on arriving at the shelter.
void draw_shelter(Game& g);
void fox_step(Game& g);
void fox_reminder(Game& g);
void fox_bite_check(Game& g, int16_t key);
// Returns 1 if a dangerous animal will come during this visit.
int16_t choose_danger(Game& g);
void animal_attack(Game& g);
// Animal 0..2 the dangerous ones, 3 the fox; centred at animal_x, animal_y.
void show_animal(Game& g, int16_t animal, int16_t flag);

}  // namespace kessamoor
