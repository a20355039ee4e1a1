// SPDX-License-Identifier: GPL-3.0-or-later
// The screen memory the game draws into and the platform shows: 320x200 pixels of
// two bits, even rows first, with the palette state and the clip rectangle.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int SCREEN_BYTES = 16384;
constexpr int ROW_BYTES = 80;
constexpr int ODD_ROWS_OFFSET = 0x2000;

struct ClipRect {
  int16_t x_min = 0;
  int16_t y_min = 0;
  int16_t x_max = 319;
  int16_t y_max = 199;
};

struct Screen {
  std::array<uint8_t, SCREEN_BYTES> memory{};
  int16_t palette = 0;
  int16_t intensity = 0;
  int16_t background = 0;
  ClipRect clip_rect{};
};

}  // namespace kessamoor
