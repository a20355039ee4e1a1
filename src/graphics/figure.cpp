// SPDX-License-Identifier: GPL-3.0-or-later
// Nirra's walking figure: put on and taken off with its save-under, and moved
// either by the quick move, which redraws only what changes, or by a full
// take-off and redraw.
#include "graphics/figure.h"

#include <algorithm>
#include <cstdlib>

#include "core/game.h"

namespace kessamoor {

namespace {

// Quick moves go up to 15 pixels along each axis; a longer one is a jump.
constexpr int QUICK_MOVE_LIMIT = 16;

PictureRef current_frame(const Game& g) {
  const int frame = std::clamp(g.figure_facing + g.figure_step, 0, 5);
  return g.figure_frames[static_cast<std::size_t>(frame)];
}

}  // namespace

void show_figure(Game& g, int16_t flag) {
  flag = flag != 0;
  if (flag == g.figure_shown || g.figure_x == FIGURE_UNPLACED) return;
  if (flag) {
    const PictureRef frame = current_frame(g);
    g.figure_w = picture_width(frame);
    g.figure_h = picture_height(frame);
    save_rect(g.screen, g.figure_x, g.figure_y, static_cast<int16_t>(g.figure_x + g.figure_w - 1),
              static_cast<int16_t>(g.figure_y + g.figure_h - 1), g.figure_background);
    draw_picture(g.screen, frame, g.figure_x, g.figure_y, DRAW_OR);
  } else {
    draw_picture(g.screen, g.figure_background, g.figure_x, g.figure_y, DRAW_COPY);
  }
  g.figure_shown = flag;
}

void move_figure(Game& g, int16_t x, int16_t y, int16_t facing) {
  // The targets above the figure come off wherever the move sweeps.
  hide_targets_in(g, std::min(g.figure_x, x), std::min(g.figure_y, y),
                  static_cast<int16_t>(std::max(g.figure_x, x) + g.figure_max_w - 1),
                  static_cast<int16_t>(std::max(g.figure_y, y) + g.figure_max_h - 1));
  const int dx = x - g.figure_x;
  const int dy = y - g.figure_y;
  // Only a figure on the screen has a save-under to carry along.
  if (g.figure_x >= 0 && g.figure_shown && std::abs(dx) < QUICK_MOVE_LIMIT &&
      std::abs(dy) < QUICK_MOVE_LIMIT) {
    shift_background(g.screen, g.figure_x, g.figure_y, g.figure_background,
                     static_cast<int16_t>(dx), static_cast<int16_t>(dy));
    g.figure_facing = facing;
    g.figure_x = x;
    g.figure_y = y;
    // Drawn in one copy, already over its background, so it never vanishes.
    compose_or(current_frame(g), g.figure_background, g.figure_composite);
    draw_picture(g.screen, g.figure_composite, x, y, DRAW_COPY);
  } else {
    show_figure(g, HIDE);
    g.figure_x = x;
    g.figure_facing = facing;
    g.figure_y = y;
    show_figure(g, SHOW);
  }
  if (g.target_clock != 0) show_targets(g, SHOW);
}

}  // namespace kessamoor
