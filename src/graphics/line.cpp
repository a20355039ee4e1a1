// SPDX-License-Identifier: GPL-3.0-or-later
// Straight lines, by Bresenham's method on the packed screen memory: the pixel
// mask turns two bits a column and the address walks the interleaved rows.
#include <cstdlib>

#include "graphics/draw.h"
#include "graphics/picture_shape.h"

namespace kessamoor {

namespace {

// The pen: where the current pixel is, as coordinates and as an address with its
// mask. The address is kept for points off the screen as well (the formula holds
// for any x and y), but only points on the screen are ever written.
class Pen {
 public:
  Pen(int x, int y, uint8_t colour)
      : x_(x),
        y_(y),
        at_(row_address(y) + (x >> 2)),
        mask_(static_cast<uint8_t>(0xC0 >> (2 * (x & 3)))),
        bits_(static_cast<uint8_t>((colour & 3) * 0x55)) {}

  void plot(Screen& s) const {
    if (x_ < 0 || x_ >= SCREEN_WIDTH || y_ < 0 || y_ >= SCREEN_HEIGHT) return;
    uint8_t& b = s.memory[static_cast<std::size_t>(at_)];
    b = static_cast<uint8_t>((b & ~mask_) | (bits_ & mask_));
  }
  void step_x(int sx) {
    x_ += sx;
    if (sx > 0) {
      mask_ = static_cast<uint8_t>(mask_ >> 2);
      if (mask_ == 0) mask_ = 0xC0, ++at_;
    } else {
      mask_ = static_cast<uint8_t>(mask_ << 2);
      if (mask_ == 0) mask_ = 0x03, --at_;
    }
  }
  void step_y(int sy) {
    if (sy > 0) {
      at_ += next_row_step(y_);
    } else {
      at_ -= next_row_step(y_ - 1);
    }
    y_ += sy;
  }

 private:
  // Where row y would start, with the formula carried on beyond the screen.
  static int row_address(int y) { return ODD_ROWS_OFFSET * (y & 1) + ROW_BYTES * (y >> 1); }

  int x_, y_, at_;
  uint8_t mask_, bits_;
};

}  // namespace

void draw_line(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  const int ax = std::abs(x2 - x1);
  const int ay = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const bool x_major = ax >= ay;
  const int major = x_major ? ax : ay;
  const int minor = x_major ? ay : ax;
  int error = 2 * minor - major;
  Pen pen(x1, y1, static_cast<uint8_t>(colour & 3));
  for (int i = 0; i <= major; ++i) {
    pen.plot(s);
    if (error >= 0) {
      pen.step_x(sx);
      pen.step_y(sy);
      error += 2 * (minor - major);
    } else {
      if (x_major)
        pen.step_x(sx);
      else
        pen.step_y(sy);
      error += 2 * minor;
    }
  }
}

// A solid rectangle, corners inclusive, as lines: across when it is wider than tall
// (and down as well, which changes nothing there), else down.
void fill_rect(Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  if (w > h)
    for (int y = y1; y <= y2; ++y)
      draw_line(s, x1, static_cast<int16_t>(y), x2, static_cast<int16_t>(y), colour);
  for (int x = x1; x <= x2; ++x)
    draw_line(s, static_cast<int16_t>(x), y1, static_cast<int16_t>(x), y2, colour);
}

}  // namespace kessamoor
