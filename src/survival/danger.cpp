// SPDX-License-Identifier: GPL-3.0-or-later
// The rattlesnake, the coyote and the mountain lion: whether one comes during a
// visit, and the encounter itself, which blocks everything else until it ends.
#include <algorithm>

#include "core/clock.h"
#include "core/game.h"
#include "sound/sound.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/window.h"
#include "world/animals_table.h"
#include "world/commands.h"
#include "world/places.h"
#include "world/places_table.h"

namespace kessamoor {

namespace {

constexpr int32_t CALL_SPACING_TICKS = 30;

const AnimalRow& animal(int16_t kind) { return ANIMAL_TABLE[static_cast<std::size_t>(kind)]; }

bool is_walk_key(int16_t key) { return key == 'i' || key == 'j' || key == 'k' || key == 'm'; }

// What a key does while the animal closes in: 1 if the encounter is over.
int16_t act_on_key(Game& g, int16_t kind, int16_t key) {
  const AnimalRow& row = animal(kind);
  if (is_walk_key(key)) {
    // The animal stands over Nirra: it steps aside while she moves, so that neither
    // puts back a stale picture of the other.
    show_animal(g, kind, HIDE);
    const int16_t edge = walk_step(g, key);
    show_animal(g, kind, SHOW);
    if (edge == -1) return 0;
    text_clear(g);
    say(g, "%s", tr(g, row.escaped));
    follow_exit(g, edge);
    pause_ticks(g, 60);
    return 1;
  }
  if (key != 'o' && key != 'p') {
    say(g, "There is a dangerous animal in the area");
    return 0;
  }
  if (!row.can_be_shot) {
    say(g,
        "Nirra has nothing to defend herself\n"
        "against this animal.");
    return 0;
  }
  aim(g, key, 1);
  if (g.aiming != 1) return 0;  // aim has said why
  play_tune(g, shot_tune);
  if (random_below(g, 4) == 3) {
    play_tune(g, hit_tune);
    show_animal(g, kind, HIDE);
    say(g, "%s", tr(g, row.hit));
    return 1;
  }
  play_tune(g, miss_tune);
  say(g, "Nirra missed.");
  g.aiming = 0;  // a new shot needs a new aim
  return 0;
}

}  // namespace

int16_t choose_danger(Game& g) {
  g.danger_kind = -1;
  if (!place_row(g.current_place).animals_come || g.visit_count < 10) return 0;
  if (g.level == 1) {
    for (int16_t kind = 0; kind < DANGEROUS_ANIMALS; ++kind)
      if (animal(kind).home == g.current_place) g.danger_kind = kind;
  } else {
    if (random_below(g, 10000) >= 3187) return 0;
    g.danger_kind = random_below(g, DANGEROUS_ANIMALS);
  }
  return g.danger_kind != -1 ? 1 : 0;
}

void animal_attack(Game& g) {
  const int16_t kind = g.danger_kind;
  if (kind < 0 || kind >= DANGEROUS_ANIMALS) return;
  const Tune call = *animal(kind).call;
  play_tune(g, call);

  g.animal_x = 0;
  g.animal_y = std::max<int16_t>(140, here(g).horizon_y);
  show_animal(g, kind, SHOW);

  const int16_t anchor_x = g.animal_x, anchor_y = g.animal_y;
  float s = 0.0F;
  int16_t k = 1;
  g.target_kind = TARGET_NONE;  // the rabbits or fish stop where they are
  uint32_t call_due = read_ticks(g);
  uint32_t step_due = call_due + 2;

  for (;;) {
    if (tick_reached(g, call_due)) {
      play_tune(g, call);  // Nirra can do nothing while it sounds
      call_due = read_ticks(g) + CALL_SPACING_TICKS;
    }
    if (tick_reached(g, step_due)) {
      if (animal_step(g, kind, s, anchor_x, anchor_y) == 1) break;
      s = s + 0.02F;
      if (s >= 1.0F) break;
      step_due = read_ticks(g) + static_cast<uint32_t>(k);
      k = static_cast<int16_t>(3 - k);  // steps alternately 1 and 2 ticks apart
    }
    if (key_waiting(g) && act_on_key(g, kind, wait_command_key(g)) == 1) return;
    g.platform.idle();
  }

  say(g, "%s", tr(g, animal(kind).got_her));
  pause_ticks(g, 60);
  g.ending_request = EndingRequest::LOST;
}

}  // namespace kessamoor
