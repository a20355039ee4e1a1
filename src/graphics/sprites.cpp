// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed sprites and the tool lying in a place. They lie below the figure and
// the targets, so those come off first and go back on afterwards.
#include "core/game.h"
#include "graphics/figure.h"

namespace kessamoor {

namespace {

void take_off_moving(Game& g) {
  show_targets(g, HIDE);
  show_figure(g, HIDE);
}

void put_back_moving(Game& g) {
  show_figure(g, SHOW);
  show_targets(g, SHOW);
}

void show_fixed(Screen& s, int16_t flag, int16_t x, int16_t y, PictureRef p, PictureStore under) {
  if (flag) {
    save_rect(s, x, y, static_cast<int16_t>(x + picture_width(p) - 1),
              static_cast<int16_t>(y + picture_height(p) - 1), under);
    draw_picture(s, p, x, y, DRAW_OR);
  } else {
    draw_picture(s, under, x, y, DRAW_COPY);
  }
}

}  // namespace

int16_t rects_overlap(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2, int16_t bx1, int16_t by1,
                      int16_t bx2, int16_t by2) {
  const bool xs =
      (bx1 <= ax1 && ax1 <= bx2) || (bx1 <= ax2 && ax2 <= bx2) || (ax1 <= bx1 && bx1 <= ax2);
  const bool ys =
      (by1 <= ay1 && ay1 <= by2) || (by1 <= ay2 && ay2 <= by2) || (ay1 <= by1 && by1 <= ay2);
  return xs && ys;
}

void show_sprite(Game& g, int16_t flag, int16_t x, int16_t y, PictureRef picture,
                 PictureStore save_under) {
  take_off_moving(g);
  show_fixed(g.screen, flag, x, y, picture, save_under);
  put_back_moving(g);
}

void show_tool(Game& g, int16_t flag, int16_t tool) {
  flag = flag != 0;
  if (flag == g.tool_shown) return;
  // Only the three tools have pictures; anything else shows as nothing.
  const bool has_picture = tool >= OBJ_SLINGSHOT && tool <= OBJ_SPEAR;
  const PictureRef p = has_picture ? PictureRef(tool_picture(g, tool)) : PictureRef();
  take_off_moving(g);
  show_fixed(g.screen, flag, g.here_tool_x, g.here_tool_y, p, g.tool_background);
  g.tool_shown = flag;
  put_back_moving(g);
}

}  // namespace kessamoor
