// SPDX-License-Identifier: GPL-3.0-or-later
// The target animation: one step when it is due, polled by the key waits. The
// targets cross the screen from left to right, 4 pixels a step.
#include <array>

#include "core/clock.h"
#include "core/game.h"
#include "graphics/figure.h"

namespace kessamoor {

namespace {

constexpr std::size_t TARGETS = 3;
// A rabbit rests three steps, then jumps over three: rows above its climbing line.
constexpr std::array<int16_t, 6> TARGET_HOP = {0, 0, -3, -6, -3, 0};
constexpr std::array<int16_t, TARGETS> TARGET_START_X = {0, -100, -200};
constexpr std::array<int16_t, TARGETS> TARGET_START_Y = {135, 160, 185};
// Fish step every 2 ticks, rabbits every 3.
constexpr uint32_t FISH_TICKS = 2;
constexpr uint32_t RABBIT_TICKS = 3;

void start_targets(Game& g) {
  const PictureRef p = g.target_pictures[static_cast<std::size_t>(g.target_kind)];
  g.target_w = picture_width(p);
  g.target_h = picture_height(p);
  g.target_x = TARGET_START_X;
  g.target_y = TARGET_START_Y;
  g.target_base_y = TARGET_START_Y;
  g.target_drawn = {0, 0, 0};
  g.target_step = {0, 0, 0};
  g.target_clock = read_ticks(g);
}

// One target's step to the right, climbing slowly on the left half of the screen
// and faster on the right; past the right edge it starts again at the left.
void advance(Game& g, std::size_t i, int16_t hop) {
  const int16_t x = g.target_x[i];
  int16_t base = g.target_base_y[i];
  if (x > 340) {
    g.target_x[i] = 0;
    g.target_y[i] = TARGET_START_Y[0];
    g.target_base_y[i] = TARGET_START_Y[0];
    return;
  }
  if (x < 160) {
    base = static_cast<int16_t>(base - 1);
  } else if (x % 16 != 0) {
    base = static_cast<int16_t>(base - 2);
  } else {
    base = static_cast<int16_t>(base - 3);
  }
  g.target_y[i] = static_cast<int16_t>(base + hop);
  g.target_base_y[i] = base;
  g.target_x[i] = static_cast<int16_t>(x + 4);
}

}  // namespace

void step_targets(Game& g) {
  if (g.target_kind != TARGET_RABBITS && g.target_kind != TARGET_FISH) return;
  if (g.target_clock == 0) {
    start_targets(g);  // nothing is drawn yet
    return;
  }
  const uint32_t now = read_ticks(g);
  const auto t = ticks_between(g.target_clock, now);
  const bool rabbits = g.target_kind == TARGET_RABBITS;
  if (t < static_cast<int32_t>(rabbits ? RABBIT_TICKS : FISH_TICKS)) return;
  g.target_clock = now;
  if (!rabbits) show_targets(g, HIDE);
  for (std::size_t i = 0; i < TARGETS; ++i) {
    const int16_t k = g.target_step[i];
    g.target_step[i] = static_cast<int16_t>(k + 1);
    int16_t hop = 0;
    if (rabbits) {
      hop = TARGET_HOP[static_cast<std::size_t>((k % 6 + 6) % 6)];
      if (hop == 0) continue;  // resting: neither taken off nor moved
      const int16_t x = g.target_x[i], base = g.target_base_y[i];
      hide_targets_in(g, static_cast<int16_t>(x + 1), static_cast<int16_t>(base + 1),
                      static_cast<int16_t>(x + 2), static_cast<int16_t>(base + 2));
      // Whatever its size, the rabbit that moves is off the screen first.
      hide_targets_in(g, x, g.target_y[i], static_cast<int16_t>(x + g.target_w - 1),
                      static_cast<int16_t>(g.target_y[i] + g.target_h - 1));
    }
    advance(g, i, hop);
  }
  show_targets(g, SHOW);
}

}  // namespace kessamoor
