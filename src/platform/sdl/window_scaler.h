// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as the window shows it: each pixel made a sharp block of a whole
// multiple, then scaled linearly to the room the window gives it, at 4:3 or with
// square pixels. Only the window rows that show a screen row that changed are
// drawn again, so that a small movement costs a small redraw; two screen rows
// scaled across are all it keeps, not a second copy of the window.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kessamoor {

// The largest whole multiple of the shown screen (320 wide, shown_h high) that fits
// in w x h, and never less than one: the window's size at a start, and the size a
// resized window is remembered by.
constexpr int whole_multiple(int w, int h, int shown_h) {
  const int across = w / 320, down = h / shown_h;
  const int m = across < down ? across : down;
  return m > 1 ? m : 1;
}

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowScaler {
 public:
  // Lays the screen out in a window of window_w x window_h pixels: the largest 4:3
  // rectangle that fits (aspect), or the largest whole multiple of 320x200, centred.
  void layout(int window_w, int window_h, bool aspect);
  // Where the screen lands in the window; everything around it is the border.
  const WindowRect& shown() const { return shown_; }
  // The border: above, below, left and right of the screen (some of them empty).
  std::array<WindowRect, 4> border() const;
  int window_w() const { return window_w_; }
  int window_h() const { return window_h_; }

  // Draws screen rows first..last of rgb (320x200 pixels of 0xRRGGBB) into out, a
  // window-sized image of 0xFFRRGGBB pixels with `pitch` pixels a row, and returns
  // the part of the window that was drawn (empty when nothing of the screen shows).
  // The first draw after a layout draws every row. The border is left alone.
  WindowRect draw(std::span<const uint32_t> rgb, int first, int last, uint32_t* out, int pitch);

 private:
  // An output pixel mixes source pixels a and b, b by weight / 256.
  struct Tap {
    int a = 0, b = 0;
    uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int sources, int multiple, int outputs);
  // Screen row r scaled across, kept while the rows below it are drawn: an output
  // row mixes two neighbouring rows, so two rows are all that is ever kept.
  const uint32_t* across(std::span<const uint32_t> rgb, int r);

  int window_w_ = 0, window_h_ = 0;
  WindowRect shown_;
  std::vector<Tap> columns_, rows_;
  // Two screen rows scaled across (shown_.w pixels each), for rows kept_[0] and kept_[1].
  std::vector<uint32_t> wide_;
  int kept_[2] = {-1, -1};
  // The first and last output rows that read each screen row.
  std::vector<int> first_reader_, last_reader_;
  bool fresh_ = true;  // laid out anew: nothing drawn yet
};

}  // namespace kessamoor
