// SPDX-License-Identifier: GPL-3.0-or-later
// The walking figure, the fixed sprites, the tool and the moving targets, each
// with a save-under of what it covers.
#pragma once

#include <cstdint>

#include "graphics/draw.h"

namespace kessamoor {

struct Game;

int16_t rects_overlap(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2, int16_t bx1, int16_t by1,
                      int16_t bx2, int16_t by2);
void move_figure(Game& g, int16_t x, int16_t y, int16_t facing);
void show_figure(Game& g, int16_t flag);
void show_sprite(Game& g, int16_t flag, int16_t x, int16_t y, PictureRef picture,
                 PictureStore save_under);
void show_tool(Game& g, int16_t flag, int16_t tool);
void step_targets(Game& g);
void show_targets(Game& g, int16_t flag);
void hide_targets_in(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void shift_background(Screen& s, int16_t x, int16_t y, PictureStore b, int16_t dx, int16_t dy);
void shift_picture_columns(PictureStore p, int16_t n);
void shift_picture_rows(PictureStore p, int16_t n);
void compose_or(PictureRef sprite, PictureRef background, PictureStore result);

}  // namespace kessamoor
