// SPDX-License-Identifier: GPL-3.0-or-later
// The turn loop's pair of reads: key_waiting polls while the turn loop animates,
// and wait_command_key hands the command over, keeping the fish or rabbits running
// and letting the fox come while it waits.
#include "core/clock.h"
#include "core/game.h"
#include "graphics/figure.h"
#include "survival/survival.h"
#include "text/input.h"

namespace kessamoor {

namespace {

void step_targets_if_any(Game& g) {
  if (g.target_kind != TARGET_NONE) step_targets(g);
}

}  // namespace

int16_t key_waiting(Game& g) {
  step_targets_if_any(g);
  const int16_t key = get_key(g);
  if (key == KEY_NONE) return g.key_pushed_back;
  push_back_key(g, lower_case(key));
  return 1;
}

bool key_within(Game& g, int32_t ticks) {
  const uint32_t start = read_ticks(g);
  while (ticks_since(g, start) < ticks) {
    if (key_waiting(g)) return true;
    g.platform.idle();
  }
  return false;
}

// The fish or rabbits keep running and the fox may come while the game waits.
int16_t wait_command_key(Game& g) {
  int16_t key = KEY_NONE;
  if (take_pushed_back(g, key)) return key;
  step_targets_if_any(g);
  key = get_key(g);
  while (key == KEY_NONE) {
    fox_step(g);
    // fox_step polls too: a key it saw is the command.
    if (take_pushed_back(g, key)) return key;
    step_targets_if_any(g);
    g.platform.idle();
    key = get_key(g);
  }
  return lower_case(key);
}

}  // namespace kessamoor
