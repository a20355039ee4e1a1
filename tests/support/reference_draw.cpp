// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/reference_draw.h"

#include <algorithm>
#include <cstdlib>

namespace kessamoor::reference {

namespace {

// Joins two bytes, low one first, and sign-extends the result, so FF FF reads as -1. Both bytes
// must exist, which the callers make sure of by testing for the 4-byte header.
int header_value(PictureRef p, int at) {
  return static_cast<int16_t>(p[static_cast<std::size_t>(at)] |
                              (p[static_cast<std::size_t>(at) + 1] << 8));
}
int width_bits(PictureRef p) { return p.size() < 4 ? 0 : header_value(p, 0); }
int width_of(PictureRef p) { return width_bits(p) >> 1; }
int height_of(PictureRef p) { return p.size() < 4 ? 0 : header_value(p, 2); }
// Rows are padded to whole bytes: 5 pixels are 10 bits and take 2 bytes.
int row_bytes(PictureRef p) { return (width_bits(p) + 7) / 8; }

std::size_t picture_byte(PictureRef p, int c, int r) {
  return static_cast<std::size_t>(4 + r * row_bytes(p) + c / 4);
}
// The leftmost of the four pixels in a byte sits in the top two bits: column 0 shifts by 6, column
// 3 by 0.
int picture_shift(int c) { return 6 - 2 * (c % 4); }

bool on_screen(int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; }
std::size_t screen_byte(int x, int y) {
  // Even rows lie from offset 0 and odd rows from 8192, 80 bytes each: (5, 3) is in byte 8192 + 80
  // + 1 = 8273.
  return static_cast<std::size_t>(8192 * (y % 2) + 80 * (y / 2) + x / 4);
}

}  // namespace

uint8_t screen_pixel(const Screen& s, int x, int y) {
  if (!on_screen(x, y)) return 0;
  return static_cast<uint8_t>((s.memory[screen_byte(x, y)] >> picture_shift(x)) & 3);
}

void set_screen_pixel(Screen& s, int x, int y, uint8_t colour) {
  if (!on_screen(x, y)) return;
  uint8_t& b = s.memory[screen_byte(x, y)];
  b = static_cast<uint8_t>((b & ~(3 << picture_shift(x))) | ((colour & 3) << picture_shift(x)));
}

// The storage test catches a header that claims more rows than the data holds.
bool picture_has(PictureRef p, int c, int r) {
  return c >= 0 && c < width_of(p) && r >= 0 && r < height_of(p) &&
         picture_byte(p, c, r) < p.size();
}

// Unchecked: c and r must already have passed picture_has.
uint8_t picture_pixel(PictureRef p, int c, int r) {
  return static_cast<uint8_t>((p[picture_byte(p, c, r)] >> picture_shift(c)) & 3);
}

void set_picture_pixel(PictureStore p, int c, int r, uint8_t colour) {
  uint8_t& b = p[picture_byte(p, c, r)];
  b = static_cast<uint8_t>((b & ~(3 << picture_shift(c))) | ((colour & 3) << picture_shift(c)));
}

std::vector<uint8_t> picture_from_rows(const std::vector<std::string>& rows) {
  // The first row sets the width, so no later row may be shorter.
  const int w = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int h = static_cast<int>(rows.size());
  std::vector<uint8_t> p(static_cast<std::size_t>(4 + h * ((2 * w + 7) / 8)));
  // The header has to be in place before the pixels, since set_picture_pixel takes the row length
  // from it.
  p[0] = static_cast<uint8_t>(2 * w);
  p[1] = static_cast<uint8_t>((2 * w) >> 8);
  p[2] = static_cast<uint8_t>(h);
  p[3] = static_cast<uint8_t>(h >> 8);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      set_picture_pixel(p, c, r,
                        static_cast<uint8_t>(
                            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] - '0'));
  return p;
}

void draw_picture_part(Screen& s, PictureRef p, int sx1, int sy1, int sx2, int sy2, int x, int y,
                       int mode) {
  const ClipRect& clip = s.clip_rect;
  for (int r = std::max(sy1, 0); r <= std::min(sy2, height_of(p) - 1); ++r) {
    for (int c = std::max(sx1, 0); c <= std::min(sx2, width_of(p) - 1); ++c) {
      // Offsets count from the unclamped sx1, so clamping moves nothing: with sx1 = -2 and x = 10,
      // column 0 still lands at 12.
      const int sx = x + c - sx1;
      const int sy = y + r - sy1;
      if (!picture_has(p, c, r) || !on_screen(sx, sy)) continue;
      // The clip edges are inclusive.
      if (sx < clip.x_min || sx > clip.x_max || sy < clip.y_min || sy > clip.y_max) continue;
      const uint8_t src = picture_pixel(p, c, r);
      const uint8_t dst = screen_pixel(s, sx, sy);
      uint8_t out = src;
      if (mode == DRAW_OR) out = static_cast<uint8_t>(dst | src);
      // In every mode but copy and OR, colour 0 is transparent.
      if (mode != DRAW_COPY && mode != DRAW_OR && src == 0) out = dst;
      set_screen_pixel(s, sx, sy, out);
    }
  }
}

void draw_picture(Screen& s, PictureRef p, int x, int y, int mode) {
  draw_picture_part(s, p, 0, 0, width_of(p) - 1, height_of(p) - 1, x, y, mode);
}

// The store needs its header beforehand, as picture_has reads the size there. Picture pixels whose
// source is off the screen keep their old value.
void save_rect_into(const Screen& s, int x1, int y1, int x2, int y2, PictureStore p, int dx,
                    int dy) {
  for (int y = std::max(y1, 0); y <= std::min(y2, 199); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, 319); ++x) {
      const int c = dx + x - x1;
      const int r = dy + y - y1;
      if (picture_has(p, c, r)) set_picture_pixel(p, c, r, screen_pixel(s, x, y));
    }
  }
}

// Clips to the screen only, not to clip_rect.
void draw_line(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  const int ax = std::abs(x2 - x1), ay = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool x_major = ax >= ay;
  const int major = x_major ? ax : ay, minor = x_major ? ay : ax;
  // Bresenham's error term, doubled to stay in integers. From (0, 0) to (4, 2) it starts at 0 and
  // the line visits (1, 1), (2, 1), (3, 2), (4, 2): a tie steps diagonally.
  int error = 2 * minor - major;
  int x = x1, y = y1;
  // Runs major + 1 times, so both ends are drawn and a line of no length gives one pixel.
  for (int i = 0; i <= major; ++i) {
    set_screen_pixel(s, x, y, static_cast<uint8_t>(colour & 3));
    if (error >= 0) {
      x += sx;
      y += sy;
      error += 2 * (minor - major);
    } else {
      if (x_major)
        x += sx;
      else
        y += sy;
      error += 2 * minor;
    }
  }
}

}  // namespace kessamoor::reference
