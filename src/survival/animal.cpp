// SPDX-License-Identifier: GPL-3.0-or-later
// One animal on the screen at a time, the fox or a dangerous one: shown and taken
// off with its own save-under, and moved along the line from an anchor to Nirra.
#include "core/game.h"
#include "graphics/draw.h"
#include "graphics/figure.h"
#include "survival/survival.h"

namespace kessamoor {

namespace {

PictureRef animal_picture(const Game& g, int16_t animal) {
  return g.animal_pictures[static_cast<std::size_t>(animal)];
}

// Pixels are counted as singles, the sums worked in doubles, as the animals have
// always moved; the result is truncated toward zero.
float along(int16_t anchor, float way, double s) {
  return static_cast<float>(static_cast<double>(anchor) + static_cast<double>(way) * s);
}

int16_t to_pixel(float v) { return static_cast<int16_t>(static_cast<int>(v)); }

}  // namespace

AnimalPoint animal_point(int16_t ax, int16_t ay, int16_t cx, int16_t cy, double s) {
  const auto fx = static_cast<float>(cx);
  const auto fy = static_cast<float>(cy);
  const auto dx = static_cast<float>(static_cast<double>(fx) - static_cast<double>(ax));
  const auto dy = static_cast<float>(static_cast<double>(fy) - static_cast<double>(ay));
  return {to_pixel(along(ax, dx, s)), to_pixel(along(ay, dy, s))};
}

void show_animal(Game& g, int16_t animal, int16_t flag) {
  const PictureRef p = animal_picture(g, animal);
  const int16_t w = picture_width(p);
  const int16_t h = picture_height(p);
  const auto left = static_cast<int16_t>(g.animal_x - w / 2);
  const auto top = static_cast<int16_t>(g.animal_y - h / 2);
  if (flag == 1) {
    save_rect(g.screen, left, top, static_cast<int16_t>(left + w - 1),
              static_cast<int16_t>(top + h - 1), g.animal_background);
    draw_picture(g.screen, p, left, top, DRAW_TRANSPARENT);
  } else {
    draw_picture(g.screen, g.animal_background, left, top, DRAW_COPY);
  }
}

int16_t animal_step(Game& g, int16_t animal, double s, int16_t ax, int16_t ay) {
  const PictureRef p = animal_picture(g, animal);
  const int16_t w = picture_width(p);
  const int16_t h = picture_height(p);
  const auto cx = static_cast<int16_t>(g.figure_x + g.figure_max_w / 2);
  const auto cy = static_cast<int16_t>(g.figure_y + g.figure_max_h / 2);

  // Nirra's inner box keeps 4 pixels off each side: a brush along the edge is no touch.
  const auto left = static_cast<int16_t>(g.animal_x - w / 2);
  const auto top = static_cast<int16_t>(g.animal_y - h / 2);
  const int16_t touched =
      rects_overlap(static_cast<int16_t>(g.figure_x + 4), static_cast<int16_t>(g.figure_y + 4),
                    static_cast<int16_t>(g.figure_x + g.figure_max_w - 5),
                    static_cast<int16_t>(g.figure_y + g.figure_max_h - 5), left, top,
                    static_cast<int16_t>(left + w - 1), static_cast<int16_t>(top + h - 1));

  const AnimalPoint next = animal_point(ax, ay, cx, cy, s);
  show_animal(g, animal, HIDE);
  g.animal_x = next.x;
  g.animal_y = next.y;
  show_animal(g, animal, SHOW);
  return touched;
}

}  // namespace kessamoor
