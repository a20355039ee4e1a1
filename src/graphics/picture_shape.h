// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a picture its storage really holds. A header may promise more rows
// than the slot has room for; everything that reads or writes a picture goes by
// this, so nothing ever touches a byte beyond the slot.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/draw.h"

namespace kessamoor {

constexpr int PICTURE_HEADER_BYTES = 4;

struct PictureShape {
  int width = 0;            // pixels
  int height = 0;           // rows
  int row_bytes = 0;        // 0 for an empty picture
  int full_rows = 0;        // rows wholly inside the storage
  int last_row_pixels = 0;  // pixels of row full_rows inside the storage

  explicit PictureShape(PictureRef p) {
    if (p.size() < PICTURE_HEADER_BYTES) return;
    const int w = picture_width(p);
    const int h = picture_height(p);
    const int rb = picture_row_bytes(static_cast<int16_t>(p[0] | (p[1] << 8)));
    if (w <= 0 || h <= 0 || rb <= 0) return;
    width = w;
    height = h;
    row_bytes = rb;
    const int data = static_cast<int>(p.size()) - PICTURE_HEADER_BYTES;
    full_rows = std::min(h, data / rb);
    if (full_rows < h) last_row_pixels = std::min(w, 4 * (data - full_rows * rb));
  }

  bool empty() const { return full_rows == 0 && last_row_pixels == 0; }
  // Pixels of row r (0 <= r < height) that lie inside the storage.
  int pixels_in_row(int r) const {
    if (r < full_rows) return width;
    return r == full_rows ? last_row_pixels : 0;
  }
  int row_offset(int r) const { return PICTURE_HEADER_BYTES + r * row_bytes; }
};

// One pixel of a picture row, the leftmost of a byte in its top two bits.
inline uint8_t row_pixel(const uint8_t* row, int c) {
  return static_cast<uint8_t>((row[c >> 2] >> (6 - 2 * (c & 3))) & 3);
}
inline void set_row_pixel(uint8_t* row, int c, uint8_t colour) {
  const int shift = 6 - 2 * (c & 3);
  row[c >> 2] = static_cast<uint8_t>((row[c >> 2] & ~(3 << shift)) | ((colour & 3) << shift));
}

// The screen address step from row y to row y + 1: the odd rows lie 8192 bytes
// above the even ones.
constexpr int next_row_step(int y) {
  return (y & 1) ? ROW_BYTES - ODD_ROWS_OFFSET : ODD_ROWS_OFFSET;
}

}  // namespace kessamoor
