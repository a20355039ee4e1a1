// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_scaler.h"

#include <algorithm>
#include <cstring>

#include "graphics/draw.h"

namespace kessamoor {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// p and q mixed, q by w / 256, two channels at a time.
uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
  if (w == 0 || p == q) return p | OPAQUE;
  const uint32_t rb = ((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8;
  const uint32_t g = ((p & 0x00FF00u) * (256 - w) + (q & 0x00FF00u) * w) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u) | OPAQUE;
}

}  // namespace

// For each of `outputs` pixels, where it falls on the sources made `multiple`
// times as large, by the centres of the pixels: the two nearest blown-up pixels
// and how far it lies from the first. Within one block both are the same source.
std::vector<WindowScaler::Tap> WindowScaler::taps(int sources, int multiple, int outputs) {
  std::vector<Tap> t(static_cast<std::size_t>(outputs));
  const int big = sources * multiple;
  for (int o = 0; o < outputs; ++o) {
    // Position on the blown-up sources in 1/256 of a pixel.
    const int64_t at = ((2 * int64_t{o} + 1) * big * 256) / (2 * int64_t{outputs}) - 128;
    const int64_t clamped = std::clamp<int64_t>(at, 0, int64_t{big - 1} * 256);
    const int i = static_cast<int>(clamped >> 8);
    const int j = std::min(i + 1, big - 1);
    Tap& tap = t[static_cast<std::size_t>(o)];
    tap.a = i / multiple;
    tap.b = j / multiple;
    tap.weight = tap.a == tap.b ? 0 : static_cast<uint32_t>(clamped & 255);
  }
  return t;
}

void WindowScaler::layout(int window_w, int window_h, bool aspect) {
  window_w_ = window_w;
  window_h_ = window_h;
  int multiple = 1;
  if (aspect) {
    shown_.w = std::min(window_w, window_h * 4 / 3);
    shown_.h = shown_.w * 3 / 4;
    // Each screen pixel a sharp block at least as tall as it is shown, so that
    // only the last small step to the window is smoothed.
    multiple = std::max(1, (shown_.h + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT);
  } else if (window_w >= SCREEN_WIDTH && window_h >= SCREEN_HEIGHT) {
    multiple = std::min(window_w / SCREEN_WIDTH, window_h / SCREEN_HEIGHT);
    shown_.w = SCREEN_WIDTH * multiple;
    shown_.h = SCREEN_HEIGHT * multiple;
  } else {
    // Smaller than the screen itself: squeezed to fit.
    shown_.w = std::min(window_w, window_h * 8 / 5);
    shown_.h = shown_.w * 5 / 8;
  }
  shown_.w = std::max(shown_.w, 0);
  shown_.h = std::max(shown_.h, 0);
  shown_.x = (window_w - shown_.w) / 2;
  shown_.y = (window_h - shown_.h) / 2;
  columns_ = taps(SCREEN_WIDTH, multiple, shown_.w);
  rows_ = taps(SCREEN_HEIGHT, multiple, shown_.h);
  wide_.assign(2 * static_cast<std::size_t>(shown_.w), 0);
  first_reader_.assign(SCREEN_HEIGHT, shown_.h);
  last_reader_.assign(SCREEN_HEIGHT, -1);
  fresh_ = true;
  for (int o = 0; o < shown_.h; ++o) {
    for (const int r :
         {rows_[static_cast<std::size_t>(o)].a, rows_[static_cast<std::size_t>(o)].b}) {
      first_reader_[static_cast<std::size_t>(r)] =
          std::min(first_reader_[static_cast<std::size_t>(r)], o);
      last_reader_[static_cast<std::size_t>(r)] =
          std::max(last_reader_[static_cast<std::size_t>(r)], o);
    }
  }
}

std::array<WindowRect, 4> WindowScaler::border() const {
  const WindowRect& s = shown_;
  const int below = s.y + s.h, right = s.x + s.w;
  return {{{0, 0, window_w_, s.y},
           {0, below, window_w_, window_h_ - below},
           {0, s.y, s.x, s.h},
           {right, s.y, window_w_ - right, s.h}}};
}

const uint32_t* WindowScaler::across(std::span<const uint32_t> rgb, int r) {
  const auto width = static_cast<std::size_t>(shown_.w);
  uint32_t* wide = wide_.data() + static_cast<std::size_t>(r & 1) * width;
  if (kept_[r & 1] == r) return wide;
  kept_[r & 1] = r;
  const uint32_t* src = rgb.data() + static_cast<std::size_t>(r) * SCREEN_WIDTH;
  // A row of one colour (sky, a black screen) mixes to that colour throughout.
  if (std::all_of(src, src + SCREEN_WIDTH, [src](uint32_t p) { return p == src[0]; })) {
    std::fill(wide, wide + width, src[0] | OPAQUE);
    return wide;
  }
  for (std::size_t o = 0; o < width; ++o) {
    const Tap& t = columns_[o];
    wide[o] = mix(src[t.a], src[t.b], t.weight);
  }
  return wide;
}

WindowRect WindowScaler::draw(std::span<const uint32_t> rgb, int first, int last, uint32_t* out,
                              int pitch) {
  // After a new layout every row is drawn, whatever changed.
  first = fresh_ ? 0 : std::max(first, 0);
  last = fresh_ ? SCREEN_HEIGHT - 1 : std::min(last, SCREEN_HEIGHT - 1);
  fresh_ = false;
  if (shown_.w <= 0 || shown_.h <= 0 || first > last) return {};
  // The output rows that read any of the rows that changed: the readers of a row
  // move down the window as the row does.
  int top = shown_.h, bottom = -1;
  for (int r = first; r <= last; ++r) {
    top = std::min(top, first_reader_[static_cast<std::size_t>(r)]);
    bottom = std::max(bottom, last_reader_[static_cast<std::size_t>(r)]);
  }
  const auto width = static_cast<std::size_t>(shown_.w);
  kept_[0] = kept_[1] = -1;  // the screen has changed since the last draw
  for (int o = top; o <= bottom; ++o) {
    const Tap& t = rows_[static_cast<std::size_t>(o)];
    const uint32_t* a = across(rgb, t.a);
    uint32_t* dst = out + static_cast<std::ptrdiff_t>(shown_.y + o) * pitch + shown_.x;
    const uint32_t* b = t.weight == 0 ? a : across(rgb, t.b);
    // Two rows alike (often: a background, the rows of one block) mix to either.
    if (b == a || std::memcmp(a, b, width * sizeof(uint32_t)) == 0) {
      std::memcpy(dst, a, width * sizeof(uint32_t));
    } else {
      for (std::size_t x = 0; x < width; ++x) dst[x] = mix(a[x], b[x], t.weight);
    }
  }
  if (top > bottom) return {};
  return {shown_.x, shown_.y + top, shown_.w, bottom - top + 1};
}

}  // namespace kessamoor
