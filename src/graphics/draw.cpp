// SPDX-License-Identifier: GPL-3.0-or-later
// Copying pictures onto the screen and screen rectangles back into pictures, on
// 16-bit words of packed pixels (8 pixels a word, the leftmost in the top bits).
#include "graphics/draw.h"

#include <algorithm>

#include "graphics/picture_shape.h"

namespace kessamoor {

namespace {

// Combining a source word s into a destination word d under the mask m of the
// pixels that belong to the rectangle.
struct CopyOp {
  static uint16_t apply(uint16_t d, uint16_t s, uint16_t m) {
    return static_cast<uint16_t>((d & ~m) | (s & m));
  }
};
struct OrOp {
  static uint16_t apply(uint16_t d, uint16_t s, uint16_t m) {
    return static_cast<uint16_t>(d | (s & m));
  }
};
struct TransparentOp {
  // Only the picture's pixels that are not 0 replace the screen's.
  static uint16_t apply(uint16_t d, uint16_t s, uint16_t m) {
    const unsigned set = (s | (s >> 1)) & 0x5555u;
    return CopyOp::apply(d, s, static_cast<uint16_t>(m & (set * 3)));
  }
};

// One row's worth of a copy of `pixels` pixels from bit src_bit of a source row to
// bit dst_bit of a destination row, worked out once per call: the first and last
// destination words with their edge masks, the whole words between, and the one
// shift that brings the source bits into line with each destination word. The
// source is fetched two bytes at a time, and only its bytes that hold the pixels
// are read; the destination's bytes outside the pixels are never touched.
class RowBlit {
 public:
  RowBlit(int src_bit, int dst_bit, int pixels) {
    const int dst_last = dst_bit + 2 * pixels - 1;
    dst_first_ = 2 * (dst_bit >> 4);
    words_ = (dst_last >> 4) - (dst_bit >> 4) + 1;
    first_mask_ = static_cast<uint16_t>(0xFFFFu >> (dst_bit & 15));
    last_mask_ = static_cast<uint16_t>(0xFFFFu << (15 - (dst_last & 15)));
    if (words_ == 1) first_mask_ &= last_mask_;
    // The source bit that lands on the first destination word's top bit.
    const int first = src_bit - (dst_bit & 15);
    src_first_ = first >> 3;
    shift_ = 16 - (first & 7);
    src_lo_ = src_bit >> 3;
    src_span_ = static_cast<unsigned>(((src_bit + 2 * pixels - 1) >> 3) - src_lo_);
  }

  template <class Op>
  void run(const uint8_t* src, uint8_t* dst) const {
    int at = src_first_;
    uint32_t held = fetch(src, at);
    auto next = [&] {
      at += 2;
      const uint32_t word = fetch(src, at);
      const auto lined_up = static_cast<uint16_t>(((held << 16) | word) >> shift_);
      held = word;
      return lined_up;
    };
    uint8_t* d = dst + dst_first_;
    edge<Op>(d, next(), first_mask_);
    for (int k = 1; k < words_ - 1; ++k) {
      d += 2;
      const auto old = static_cast<uint16_t>((d[0] << 8) | d[1]);
      const uint16_t v = Op::apply(old, next(), 0xFFFF);
      d[0] = static_cast<uint8_t>(v >> 8);
      d[1] = static_cast<uint8_t>(v);
    }
    if (words_ > 1) edge<Op>(d + 2, next(), last_mask_);
  }

 private:
  uint8_t byte(const uint8_t* src, int i) const {
    return static_cast<unsigned>(i - src_lo_) <= src_span_ ? src[i] : 0;
  }
  uint32_t fetch(const uint8_t* src, int i) const {
    return static_cast<uint32_t>((byte(src, i) << 8) | byte(src, i + 1));
  }
  // An edge word touches only the bytes that hold pixels of the rectangle.
  template <class Op>
  static void edge(uint8_t* d, uint16_t s, uint16_t mask) {
    const bool hi = (mask & 0xFF00) != 0;
    const bool lo = (mask & 0x00FF) != 0;
    const auto old = static_cast<uint16_t>((hi ? d[0] << 8 : 0) | (lo ? d[1] : 0));
    const uint16_t v = Op::apply(old, s, mask);
    if (hi) d[0] = static_cast<uint8_t>(v >> 8);
    if (lo) d[1] = static_cast<uint8_t>(v);
  }

  int dst_first_ = 0;  // byte offset of the first destination word
  int words_ = 0;
  uint16_t first_mask_ = 0;
  uint16_t last_mask_ = 0;
  int src_first_ = 0;  // byte offset of the first source word (may be before the row)
  int shift_ = 16;
  int src_lo_ = 0;  // the source bytes that hold the pixels: src_lo_ .. + src_span_
  unsigned src_span_ = 0;
};

// Moves the first of a range of source positions onto `low`, dragging the place
// where it lands along: source index `first` lands at `at`.
void raise_start(int& first, int& at, int low) {
  if (at < low) {
    first += low - at;
    at = low;
  }
}

template <class Op>
void draw_part(Screen& s, PictureRef p, int sx1, int sy1, int sx2, int sy2, int x, int y) {
  const PictureShape shape(p);
  if (shape.empty()) return;
  // Only what the picture has: columns 0..width-1 and rows 0..height-1.
  raise_start(x, sx1, 0);
  raise_start(y, sy1, 0);
  sx2 = std::min(sx2, shape.width - 1);
  sy2 = std::min(sy2, shape.height - 1);
  // Cut to the clip rectangle, and never beyond the screen whatever it says.
  const ClipRect& c = s.clip_rect;
  raise_start(sx1, x, std::max<int>(c.x_min, 0));
  raise_start(sy1, y, std::max<int>(c.y_min, 0));
  const int w = std::min(sx2 - sx1 + 1, std::min<int>(c.x_max, SCREEN_WIDTH - 1) - x + 1);
  const int h = std::min(sy2 - sy1 + 1, std::min<int>(c.y_max, SCREEN_HEIGHT - 1) - y + 1);
  if (w <= 0 || h <= 0) return;

  const RowBlit blit(2 * sx1, 2 * x, w);
  int src = shape.row_offset(sy1);
  int dst = pixel_offset(0, y);
  const int full = std::clamp(shape.full_rows - sy1, 0, h);
  for (int r = 0; r < full; ++r) {
    blit.run<Op>(p.data() + src, s.memory.data() + dst);
    src += shape.row_bytes;
    dst += next_row_step(y + r);
  }
  // A header that promises more than the slot holds: the row the slot ends in.
  const int tail = std::min(w, shape.pixels_in_row(sy1 + full) - sx1);
  if (full < h && tail > 0)
    RowBlit(2 * sx1, 2 * x, tail).run<Op>(p.data() + src, s.memory.data() + dst);
}

}  // namespace

void draw_picture(Screen& s, PictureRef p, int16_t x, int16_t y, int16_t mode) {
  draw_picture_part(s, p, 0, 0, static_cast<int16_t>(picture_width(p) - 1),
                    static_cast<int16_t>(picture_height(p) - 1), x, y, mode);
}

void draw_picture_part(Screen& s, PictureRef p, int16_t sx1, int16_t sy1, int16_t sx2, int16_t sy2,
                       int16_t x, int16_t y, int16_t mode) {
  switch (mode) {
    case DRAW_COPY:
      draw_part<CopyOp>(s, p, sx1, sy1, sx2, sy2, x, y);
      break;
    case DRAW_OR:
      draw_part<OrOp>(s, p, sx1, sy1, sx2, sy2, x, y);
      break;
    default:
      draw_part<TransparentOp>(s, p, sx1, sy1, sx2, sy2, x, y);
      break;
  }
}

void save_rect(const Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, PictureStore p) {
  set_picture_header(p, static_cast<int16_t>(2 * (x2 - x1 + 1)), static_cast<int16_t>(y2 - y1 + 1));
  save_rect_into(s, x1, y1, x2, y2, p, 0, 0);
}

void save_rect_into(const Screen& s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, PictureStore p,
                    int16_t dx, int16_t dy) {
  const PictureShape shape(p);
  if (shape.empty()) return;
  // Screen pixel (x, y) goes to picture pixel (dx + x - x1, dy + y - y1): only
  // those on the screen, and only into the picture's own rows and columns.
  int x = x1, y = y1, col = dx, row = dy;
  raise_start(col, x, 0);
  raise_start(x, col, 0);
  raise_start(row, y, 0);
  raise_start(y, row, 0);
  const int w = std::min(std::min<int>(x2, SCREEN_WIDTH - 1) - x + 1, shape.width - col);
  const int h = std::min(std::min<int>(y2, SCREEN_HEIGHT - 1) - y + 1, shape.height - row);
  if (w <= 0 || h <= 0) return;

  const RowBlit blit(2 * x, 2 * col, w);
  int src = pixel_offset(0, y);
  int dst = shape.row_offset(row);
  const int full = std::clamp(shape.full_rows - row, 0, h);
  for (int r = 0; r < full; ++r) {
    blit.run<CopyOp>(s.memory.data() + src, p.data() + dst);
    src += next_row_step(y + r);
    dst += shape.row_bytes;
  }
  const int tail = std::min(w, shape.pixels_in_row(row + full) - col);
  if (full < h && tail > 0)
    RowBlit(2 * x, 2 * col, tail).run<CopyOp>(s.memory.data() + src, p.data() + dst);
}

}  // namespace kessamoor
