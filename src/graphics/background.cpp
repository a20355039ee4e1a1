// SPDX-License-Identifier: GPL-3.0-or-later
// Carrying a save-under along a short move: put back the strip the figure leaves,
// slide the rest of the picture over, and save the strip it enters.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/figure.h"
#include "graphics/picture_shape.h"

namespace kessamoor {

namespace {

std::size_t data_bytes(PictureRef p) {
  return p.size() > PICTURE_HEADER_BYTES ? p.size() - PICTURE_HEADER_BYTES : 0;
}

// Bytes of row r that the storage really holds.
int held_bytes(PictureRef p, const PictureShape& shape, int r) {
  return std::clamp(static_cast<int>(p.size()) - shape.row_offset(r), 0, shape.row_bytes);
}

// Whole bytes: the quick move's usual step of 4 pixels. The bytes the move
// leaves behind keep their old values.
void shift_row_bytes(uint8_t* row, int held, int b, bool right) {
  if (b >= held) return;
  if (right) {
    std::memmove(row + b, row, static_cast<std::size_t>(held - b));
  } else {
    std::memmove(row, row + b, static_cast<std::size_t>(held - b));
  }
}

// Any other number of pixels, one pixel at a time.
void shift_row_pixels(uint8_t* row, int pixels, int n) {
  if (n > 0) {
    for (int c = pixels - 1; c >= n; --c) set_row_pixel(row, c, row_pixel(row, c - n));
  } else {
    for (int c = 0; c < pixels + n; ++c) set_row_pixel(row, c, row_pixel(row, c - n));
  }
}

}  // namespace

void shift_picture_columns(PictureStore p, int16_t n) {
  const PictureShape shape(p);
  if (n == 0 || shape.empty()) return;
  for (int r = 0; r < shape.height; ++r) {
    const int held = held_bytes(p, shape, r);
    if (held == 0) break;
    uint8_t* row = p.data() + shape.row_offset(r);
    if (n % 4 == 0) {
      shift_row_bytes(row, held, std::abs(n) / 4, n > 0);
    } else {
      shift_row_pixels(row, shape.pixels_in_row(r), n);
    }
  }
}

void shift_picture_rows(PictureStore p, int16_t n) {
  const PictureShape shape(p);
  if (n == 0 || shape.empty()) return;
  const int data =
      std::min(shape.height * shape.row_bytes, static_cast<int>(p.size()) - PICTURE_HEADER_BYTES);
  const int by = std::abs(n) * shape.row_bytes;
  if (by >= data) return;
  uint8_t* rows = p.data() + PICTURE_HEADER_BYTES;
  // The rows the move leaves behind keep their old values.
  if (n > 0) {
    std::memmove(rows + by, rows, static_cast<std::size_t>(data - by));
  } else {
    std::memmove(rows, rows + by, static_cast<std::size_t>(data - by));
  }
}

void compose_or(PictureRef sprite, PictureRef background, PictureStore result) {
  if (result.size() < PICTURE_HEADER_BYTES) return;
  const PictureShape shape(sprite);
  for (std::size_t i = 0; i < PICTURE_HEADER_BYTES; ++i)
    result[i] = i < sprite.size() ? sprite[i] : 0;
  // S and B have the same size; if they do not, only what all three hold.
  const std::size_t data =
      std::min({static_cast<std::size_t>(shape.height * shape.row_bytes), data_bytes(sprite),
                data_bytes(background), data_bytes(result)});
  for (std::size_t i = PICTURE_HEADER_BYTES; i < PICTURE_HEADER_BYTES + data; ++i)
    result[i] = static_cast<uint8_t>(sprite[i] | background[i]);
}

void shift_background(Screen& s, int16_t x, int16_t y, PictureStore b, int16_t dx, int16_t dy) {
  const int w = picture_width(b);
  const int h = picture_height(b);
  auto i16 = [](int v) { return static_cast<int16_t>(v); };
  // Sideways first.
  if (dx < 0) {
    const int n = -dx;
    draw_picture_part(s, b, i16(w - n), 0, i16(w - 1), i16(h - 1), i16(x + w - n), y, DRAW_COPY);
    shift_picture_columns(b, i16(n));
    save_rect_into(s, i16(x - n), y, i16(x - 1), i16(y + h - 1), b, 0, 0);
  } else if (dx > 0) {
    const int n = dx;
    draw_picture_part(s, b, 0, 0, i16(n - 1), i16(h - 1), x, y, DRAW_COPY);
    shift_picture_columns(b, i16(-n));
    save_rect_into(s, i16(x + w), y, i16(x + w + n - 1), i16(y + h - 1), b, i16(w - n), 0);
  }
  // Then up or down, from where the sideways part left the box.
  const int nx = x + dx;
  if (dy < 0) {
    const int m = -dy;
    draw_picture_part(s, b, 0, i16(h - m), i16(w - 1), i16(h - 1), i16(nx), i16(y + h - m),
                      DRAW_COPY);
    shift_picture_rows(b, i16(m));
    save_rect_into(s, i16(nx), i16(y - m), i16(nx + w - 1), i16(y - 1), b, 0, 0);
  } else if (dy > 0) {
    const int m = dy;
    draw_picture_part(s, b, 0, 0, i16(w - 1), i16(m - 1), i16(nx), y, DRAW_COPY);
    shift_picture_rows(b, i16(-m));
    save_rect_into(s, i16(nx), i16(y + h), i16(nx + w - 1), i16(y + h + m - 1), b, 0, i16(h - m));
  }
}

}  // namespace kessamoor
