// SPDX-License-Identifier: GPL-3.0-or-later
// Aiming and shooting: with the slingshot or the spear Nirra aims left or right and
// lets fly; a hit puts a fish or a rabbit into the place.
#include <cstdlib>

#include "core/game.h"
#include "graphics/figure.h"
#include "sound/sound.h"
#include "text/input.h"
#include "text/questions.h"
#include "text/window.h"
#include "world/commands.h"
#include "world/places.h"
#include "world/source_counts.h"

namespace kessamoor {

namespace {

void refuse(Game& g, const char* message) {
  forget_keys(g);
  say(g, "%s", tr(g, message));
}

// 1 if the target's centre is at the aim height, on the side Nirra faces.
bool in_line(const Game& g, int16_t ay, int16_t tolerance, std::size_t i) {
  const int cx = g.target_x[i] + g.target_w / 2;
  const int cy = g.target_y[i] + g.target_h / 2;
  if (std::abs(ay - cy) >= tolerance) return false;
  const int right_edge = g.figure_x + g.figure_w - 1;
  if (g.figure_facing == FACING_LEFT) return cx <= right_edge;
  if (g.figure_facing == FACING_RIGHT) return cx >= g.figure_x;
  return false;
}

}  // namespace

void face_aim(Game& g, int16_t key) {
  g.aiming = 1;
  if (key == 'o') {
    move_figure(g, g.figure_x, g.figure_y, FACING_LEFT);
    say(g, "O.K. Nirra is aiming left.");
  } else {
    move_figure(g, g.figure_x, g.figure_y, FACING_RIGHT);
    say(g, "O.K. Nirra is aiming right.");
  }
}

void aim(Game& g, int16_t key, int16_t quiet) {
  if (too_thirsty(g)) return;
  if (den_fox_wild(g)) return refuse(g, N_("Nirra has not tamed the fox yet."));
  if (g.aiming == 1) return face_aim(g, key);  // turning asks nothing
  if (g.held[OBJ_SPEAR] <= 0 && g.held[OBJ_SLINGSHOT] <= 0)
    return refuse(g, N_("Nirra has nothing to aim with."));
  // The answer only checks that she has the weapon she names; the shot is the same.
  const int16_t weapon = ask(g, question::WEAPON);
  if (weapon == 'f' && g.held[OBJ_SPEAR] <= 0)
    return refuse(g, N_("Nirra does not have the spear\nwith her."));
  if (weapon == 's' && g.held[OBJ_SLINGSHOT] <= 0)
    return refuse(g, N_("Nirra does not have the slingshot\nwith her."));
  face_aim(g, key);
  if (quiet == 0) say(g, "Type 'R' for release.");
}

void release_shot(Game& g) {
  const int16_t tolerance = g.level == 1 ? 15 : 10;
  play_tune(g, shot_tune);
  g.aiming = 0;
  const auto ay = static_cast<int16_t>(g.figure_y + g.figure_h / 5);
  for (std::size_t i = 0; i < 3; ++i) {
    if (!in_line(g, ay, tolerance, i)) continue;
    play_tune(g, hit_tune);
    if (g.target_kind == TARGET_FISH) {
      say(g, "Nirra just caught a fish.");
      add_here(g, OBJ_FISH, 1);
    } else {
      say(g, "Nirra just hit a rabbit.");
      add_here(g, OBJ_RABBITS, 1);
    }
    return;
  }
  play_tune(g, miss_tune);
  say(g, "Nirra missed...");
}

}  // namespace kessamoor
