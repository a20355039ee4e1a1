// SPDX-License-Identifier: GPL-3.0-or-later
// A step of the walk as the turn loop and a fleeing Nirra take it: the step and a
// tool found on the way, then, at the fox's den, the fox's answer to the key.
#include "core/game.h"
#include "survival/survival.h"
#include "world/places.h"

namespace kessamoor {

int16_t walk_step(Game& g, int16_t key) {
  const int16_t r = step_and_look(g, key);
  if (g.current_place == FOXS_DEN) fox_bite_check(g, key);
  return r;
}

}  // namespace kessamoor
