// The commands that take or name objects, and the hunt.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

void pick_up(Game& g);
void put_down(Game& g);
void show_holding(Game& g);
void look_around(Game& g);
void show_scores(Game& g);
// "o" aims left, "p" right; release_shot lets fly.
void aim(Game& g, int16_t key);
void release_shot(Game& g);

}  // namespace kessamoor
