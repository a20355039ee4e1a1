// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows: the sixteen RGBI colours, the four of the current
// palette, and the whole screen as RGB pixels.
#include "graphics/draw.h"

namespace kessamoor {

const std::array<uint32_t, 16> RGBI_COLOURS = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// Pixel values 1..3 of palette 0 are green, red, brown; of palette 1 cyan,
// magenta, light grey; the intensity bit turns each into its bright colour.
constexpr std::array<std::array<int, 3>, 2> PALETTE_COLOURS = {{{2, 4, 6}, {3, 5, 7}}};

}  // namespace

std::array<uint32_t, 4> shown_colours(const Screen& s) {
  const auto& set = PALETTE_COLOURS[static_cast<std::size_t>(s.palette & 1)];
  const int bright = (s.intensity & 1) * 8;
  return {RGBI_COLOURS[static_cast<std::size_t>(s.background & 15)],
          RGBI_COLOURS[static_cast<std::size_t>(set[0] + bright)],
          RGBI_COLOURS[static_cast<std::size_t>(set[1] + bright)],
          RGBI_COLOURS[static_cast<std::size_t>(set[2] + bright)]};
}

void screen_to_rgb(const Screen& s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> out) {
  const auto colours = shown_colours(s);
  auto pixel = out.begin();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint8_t* row = s.memory.data() + pixel_offset(0, y);
    for (int b = 0; b < ROW_BYTES; ++b) {
      for (int shift = 6; shift >= 0; shift -= 2) *pixel++ = colours[(row[b] >> shift) & 3];
    }
  }
}

}  // namespace kessamoor
