// SPDX-License-Identifier: GPL-3.0-or-later
// The 320x200 four-colour screen: its memory, palette, clip rectangle and the
// drawing primitives that work on packed pixel words.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/screen.h"

namespace kessamoor {

enum : int16_t { DRAW_COPY = 0, DRAW_OR = 1, DRAW_TRANSPARENT = 2 };

// A picture: the body of a .PIC file (16-bit width in bits, 16-bit height, rows).
// Drawing never reads beyond the span, whatever its header says.
using PictureRef = std::span<const uint8_t>;
using PictureStore = std::span<uint8_t>;

int16_t picture_width(PictureRef p);   // pixels
int16_t picture_height(PictureRef p);  // rows
// Bytes of one row: every row starts on a byte boundary.
constexpr int picture_row_bytes(int width_in_bits) { return (width_in_bits + 7) / 8; }
// Writes a picture's header (width in bits, height); needs at least 4 bytes.
void set_picture_header(PictureStore p, int16_t width_in_bits, int16_t height);

// Offset of the byte holding pixel (x, y); x and y on the screen.
constexpr int pixel_offset(int x, int y) {
  return ODD_ROWS_OFFSET * (y & 1) + ROW_BYTES * (y >> 1) + (x >> 2);
}
uint8_t get_pixel(const Screen& s, int x, int y);
void put_pixel(Screen& s, int x, int y, uint8_t colour);

int16_t set_graphics_mode(Screen& s);
void set_palette(Screen& s, int16_t palette, int16_t intensity, int16_t background);
void clear_screen(Screen& s, int16_t colour);
void set_clip_rect(Screen& s, int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max);
void draw_picture(Screen& s, PictureRef p, int16_t x, int16_t y, int16_t mode);
void draw_picture_part(Screen& s, PictureRef p, int16_t sx1, int16_t sy1, int16_t sx2, int16_t sy2,
                       int16_t x, int16_t y, int16_t mode);
void save_rect(const Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, PictureStore p);
void save_rect_into(const Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, PictureStore p,
                    int16_t dx, int16_t dy);
void draw_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
// A solid rectangle, corners inclusive.
void fill_rect(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// The sixteen RGBI colours as 0xRRGGBB, and the four colours the palette shows.
extern const std::array<uint32_t, 16> RGBI_COLOURS;
std::array<uint32_t, 4> shown_colours(const Screen& s);
// The screen as shown: 320x200 pixels of 0xRRGGBB, row by row.
void screen_to_rgb(const Screen& s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> out);

}  // namespace kessamoor
