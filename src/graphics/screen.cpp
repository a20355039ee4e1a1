// SPDX-License-Identifier: GPL-3.0-or-later
// The screen memory and its state: single pixels, the display mode, the palette,
// clearing and the clip rectangle.
#include "graphics/draw.h"

namespace kessamoor {

namespace {

constexpr bool on_screen(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// Where pixel x sits in its byte: the leftmost pixel in the top two bits.
constexpr int pixel_shift(int x) { return 6 - 2 * (x & 3); }

}  // namespace

uint8_t get_pixel(const Screen& s, int x, int y) {
  if (!on_screen(x, y)) return 0;
  return static_cast<uint8_t>((s.memory[pixel_offset(x, y)] >> pixel_shift(x)) & 3);
}

void put_pixel(Screen& s, int x, int y, uint8_t colour) {
  if (!on_screen(x, y)) return;
  uint8_t& b = s.memory[pixel_offset(x, y)];
  const int shift = pixel_shift(x);
  b = static_cast<uint8_t>((b & ~(3 << shift)) | ((colour & 3) << shift));
}

int16_t set_graphics_mode(Screen& s) {
  s.memory.fill(0);
  return 1;
}

// As the colour select register takes it: bit 0 of the palette number, the
// background in the low four bits and the bright set in bit 4. A display without
// programmable palette registers is all this game knows.
void set_palette(Screen& s, int16_t palette, int16_t intensity, int16_t background) {
  const int reg = (background | ((intensity & 1) << 4)) & 0x1F;
  s.palette = static_cast<int16_t>(palette & 1);
  s.background = static_cast<int16_t>(reg & 0x0F);
  s.intensity = static_cast<int16_t>(reg >> 4);
}

void clear_screen(Screen& s, int16_t colour) {
  s.memory.fill(static_cast<uint8_t>((colour & 3) * 0x55));
}

void set_clip_rect(Screen& s, int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max) {
  s.clip_rect = {x_min, y_min, x_max, y_max};
}

}  // namespace kessamoor
