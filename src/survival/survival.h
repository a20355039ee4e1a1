// SPDX-License-Identifier: GPL-3.0-or-later
// Wood, the shelter, the fox and the dangerous animals.
#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"

namespace kessamoor {

struct Game;

// The command "d": laying down, storing food, logs for the shelter.
void put_down(Game& g);

void chop_wood(Game& g, int16_t& chop_count);
// 1 when the figure's top-left corner (x, y) stands at one of the Clearing's trees:
// the tree line along the top, the wedge in the top-left corner or the trees down the
// right side. Worked in 16-bit arithmetic.
int16_t at_a_tree(int16_t x, int16_t y);

// Logs put down at the shelter: onto the woodpile, the lean-to or the fire.
void place_logs(Game& g);
// The mirror and the sun light the fire; leaves the burning fire drawn.
void light_fire(Game& g);
// Brings the woodpile picture up to firewood.
void update_woodpile(Game& g);
void draw_woodpile(Game& g, int16_t flag, int16_t points);
// Draws the lean-to logs not drawn yet.
void update_leanto(Game& g);
// Draws the cape, the fire, the lean-to and the woodpile on arriving at the shelter.
void draw_shelter(Game& g);

// One lean-to log: a solid rectangle, corners inclusive.
struct LeantoLog {
  int16_t x1, y1, x2, y2;
};
constexpr int16_t LEANTO_LOGS = 13;
extern const std::array<LeantoLog, LEANTO_LOGS> leanto_log_lines;

// The turn loop's reads, which keep the rabbits or fish running and let the fox come.
int16_t key_waiting(Game& g);
// Waits up to TICKS ticks while the rabbits or fish run; true if a key came first
// (it stays pushed back). One that comes only as the time runs out is seen later.
bool key_within(Game& g, int32_t ticks);
int16_t wait_command_key(Game& g);

// A step of the walk; at the fox's den the fox may bite as Nirra goes.
int16_t walk_step(Game& g, int16_t key);
void fox_step(Game& g);
void fox_reminder(Game& g);
void fox_bite_check(Game& g, int16_t key);

// Returns 1 if a dangerous animal will come during this visit.
int16_t choose_danger(Game& g);
void animal_attack(Game& g);

// The dangerous animals are the rows of ANIMAL_TABLE; the fox comes after them.
enum : int16_t {
  ANIMAL_SNAKE = 0,
  ANIMAL_COYOTE = 1,
  ANIMAL_LION = 2,
  ANIMAL_FOX = DANGEROUS_ANIMALS
};

// A dangerous animal or the fox, centred at animal_x, animal_y.
void show_animal(Game& g, int16_t animal, int16_t flag);
// Puts the animal the fraction s of the way from the anchor (ax, ay) to Nirra's
// centre; returns 1 if, where it stood before the step, it touched her.
int16_t animal_step(Game& g, int16_t animal, double s, int16_t ax, int16_t ay);

// The point the fraction s of the way from the anchor to (cx, cy), in the animal's
// arithmetic: single-precision values, double-precision sums, truncated to pixels.
struct AnimalPoint {
  int16_t x, y;
};
AnimalPoint animal_point(int16_t ax, int16_t ay, int16_t cx, int16_t cy, double s);

}  // namespace kessamoor
