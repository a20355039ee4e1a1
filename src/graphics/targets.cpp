// SPDX-License-Identifier: GPL-3.0-or-later
// The three rabbits or fish that run across the Rabbit Field and the Fishing
// Creek while the game waits for a key. They are the top layer: each keeps a
// save-under of everything below it.
#include <array>

#include "core/game.h"
#include "graphics/figure.h"

namespace kessamoor {

namespace {

constexpr std::size_t TARGETS = 3;

bool targets_running(const Game& g) {
  return (g.target_kind == TARGET_RABBITS || g.target_kind == TARGET_FISH) && g.target_clock != 0;
}

PictureRef target_picture(const Game& g) {
  return g.target_pictures[static_cast<std::size_t>(g.target_kind)];
}

int16_t right_edge(const Game& g, std::size_t i) {
  return static_cast<int16_t>(g.target_x[i] + g.target_w - 1);
}
int16_t bottom_edge(const Game& g, std::size_t i) {
  return static_cast<int16_t>(g.target_y[i] + g.target_h - 1);
}

void take_off(Game& g, std::size_t i) {
  if (!g.target_drawn[i]) return;
  draw_picture(g.screen, g.target_background[i], g.target_x[i], g.target_y[i], DRAW_COPY);
  g.target_drawn[i] = 0;
}

// Only a target wholly across the screen's width is drawn.
void put_on(Game& g, std::size_t i) {
  if (g.target_drawn[i] || g.target_x[i] <= 0 || g.target_x[i] + g.target_w >= SCREEN_WIDTH) return;
  save_rect(g.screen, g.target_x[i], g.target_y[i], right_edge(g, i), bottom_edge(g, i),
            g.target_background[i]);
  draw_picture(g.screen, target_picture(g), g.target_x[i], g.target_y[i], DRAW_OR);
  g.target_drawn[i] = 1;
}

}  // namespace

void show_targets(Game& g, int16_t flag) {
  if (!targets_running(g)) return;
  for (std::size_t i = 0; i < TARGETS; ++i) {
    if (flag) {
      put_on(g, i);
    } else {
      take_off(g, i);
    }
  }
}

void hide_targets_in(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (!targets_running(g)) return;
  for (std::size_t i = 0; i < TARGETS; ++i) {
    if (g.target_drawn[i] && rects_overlap(g.target_x[i], g.target_y[i], right_edge(g, i),
                                           bottom_edge(g, i), x1, y1, x2, y2))
      take_off(g, i);
  }
}

}  // namespace kessamoor
