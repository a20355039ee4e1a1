// SPDX-License-Identifier: GPL-3.0-or-later
// Plain pixel-by-pixel forms of the drawing primitives, as slow and as obvious as
// possible: the packed-word versions in src/graphics must give the same screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/draw.h"

namespace kessamoor::reference {

// The pixel of the screen at (x, y); 0 off the screen.
uint8_t screen_pixel(const Screen& s, int x, int y);
// Sets a pixel of the screen; points off the screen are left alone.
void set_screen_pixel(Screen& s, int x, int y, uint8_t colour);

// Whether the picture has pixel (c, r): inside its width and height, and in a byte
// that its storage really holds.
bool picture_has(PictureRef p, int c, int r);
uint8_t picture_pixel(PictureRef p, int c, int r);
void set_picture_pixel(PictureStore p, int c, int r, uint8_t colour);

// A picture from rows of text, one character '0'..'3' a pixel.
std::vector<uint8_t> picture_from_rows(const std::vector<std::string>& rows);

void draw_picture_part(Screen& s, PictureRef p, int sx1, int sy1, int sx2, int sy2, int x, int y,
                       int mode);
void draw_picture(Screen& s, PictureRef p, int x, int y, int mode);
void save_rect_into(const Screen& s, int x1, int y1, int x2, int y2, PictureStore p, int dx,
                    int dy);
void draw_line(Screen& s, int x1, int y1, int x2, int y2, int colour);

}  // namespace kessamoor::reference
