// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture: sharp blocks at square pixels, at most one softened pixel
// between two colours at 4:3, and a redraw of a few rows that leaves the window
// as a whole redraw would.
#include "platform/sdl/window_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "graphics/draw.h"

namespace kessamoor {
namespace {

constexpr uint32_t BORDER = 0x12345678u;
constexpr uint32_t OPAQUE = 0xFF000000u;

struct Window {
  int w, h;
  std::vector<uint32_t> pixels;
  Window(int width, int height)
      : w(width), h(height), pixels(static_cast<std::size_t>(width * height), BORDER) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

std::vector<uint32_t> random_screen(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (uint32_t& p : rgb) p = RGBI_COLOURS[random() % 16];
  return rgb;
}

uint32_t screen_at(const std::vector<uint32_t>& rgb, int x, int y) {
  return rgb[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
}

// The whole multiple a size holds: the narrower way rules, and never below one.
TEST(WindowScaler, TheWholeMultipleOfASize) {
  const std::vector<std::tuple<int, int, int, int>> cases = {
      // width, height, the shown screen's height, multiple
      {640, 480, 240, 2},  {639, 480, 240, 1},  {1280, 959, 240, 3}, {1280, 960, 240, 4},
      {1728, 972, 240, 4}, {1280, 800, 200, 4}, {1280, 800, 240, 3}, {3000, 400, 200, 2},
      {320, 200, 240, 1},  {100, 50, 200, 1},   {0, 0, 240, 1},
  };
  for (const auto& [w, h, shown_h, want] : cases)
    EXPECT_EQ(whole_multiple(w, h, shown_h), want) << w << "x" << h << " of 320x" << shown_h;
}

TEST(WindowScaler, SquarePixelsAreWholeBlocksCentredInTheWindow) {
  const auto rgb = random_screen(1);
  struct Case {
    int w, h, multiple;
  };
  for (const Case c : {Case{700, 450, 2}, Case{320, 200, 1}, Case{1000, 2000, 3}}) {
    Window win(c.w, c.h);
    WindowScaler s;
    s.layout(c.w, c.h, false);
    const WindowRect shown = s.shown();
    ASSERT_EQ(shown, (WindowRect{(c.w - 320 * c.multiple) / 2, (c.h - 200 * c.multiple) / 2,
                                 320 * c.multiple, 200 * c.multiple}));
    EXPECT_EQ(s.draw(rgb, 0, 199, win.pixels.data(), win.w), shown);
    int wrong = 0;
    for (int y = 0; y < win.h; ++y)
      for (int x = 0; x < win.w; ++x) {
        const bool inside =
            x >= shown.x && x < shown.x + shown.w && y >= shown.y && y < shown.y + shown.h;
        const uint32_t want =
            inside ? screen_at(rgb, (x - shown.x) / c.multiple, (y - shown.y) / c.multiple) | OPAQUE
                   : BORDER;
        wrong += win.at(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
  }
}

// Along one line of the window: how many pixels are neither of the two colours.
int softened(const Window& win, bool across, int line, int from, int to, uint32_t a, uint32_t b) {
  int n = 0;
  for (int i = from; i < to; ++i) {
    const uint32_t p = across ? win.at(i, line) : win.at(line, i);
    n += p != (a | OPAQUE) && p != (b | OPAQUE);
  }
  return n;
}

TEST(WindowScaler, AtFourByThreeAnEdgeIsSoftenedByOnePixelAtMost) {
  // Stripes of two colours, a column and a row wide: every boundary is an edge.
  const uint32_t a = RGBI_COLOURS[1], b = RGBI_COLOURS[14];
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      rgb[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = ((x / 7 + y / 5) % 2) ? b : a;
  for (const auto& [w, h] : {std::pair{1280, 960}, std::pair{1024, 768}, std::pair{1917, 1080}}) {
    Window win(w, h);
    WindowScaler s;
    s.layout(w, h, true);
    const WindowRect shown = s.shown();
    EXPECT_EQ(shown.w * 3, shown.h * 4);
    EXPECT_EQ(shown.x, (w - shown.w) / 2);
    s.draw(rgb, 0, 199, win.pixels.data(), win.w);
    // 46 column edges across, 40 row edges down: at most one soft pixel each.
    const int row = shown.y + shown.h * 2 / 1000;  // inside the first screen row
    const int column = shown.x + 1;
    EXPECT_LE(softened(win, true, row, shown.x, shown.x + shown.w, a, b), 46) << w;
    EXPECT_LE(softened(win, false, column, shown.y, shown.y + shown.h, a, b), 40) << w;
    if (shown.x > 0) {  // a window wider than 4:3 keeps its border
      EXPECT_EQ(win.at(shown.x - 1, row), BORDER);
      EXPECT_EQ(win.at(shown.x + shown.w, row), BORDER);
    }
  }
}

TEST(WindowScaler, RedrawingTheChangedRowsGivesTheWholeRedraw) {
  auto before = random_screen(2);
  auto after = before;
  // A fish's worth of change, and a single row at each edge of the screen.
  for (int y = 90; y < 98; ++y)
    for (int x = 100; x < 116; ++x) after[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] ^= 0xFFu;
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    after[static_cast<std::size_t>(x)] ^= 0xFF00u;
    after[static_cast<std::size_t>(199 * SCREEN_WIDTH + x)] ^= 0xFF00u;
  }
  for (const bool aspect : {true, false}) {
    Window partial(1280, 960), whole(1280, 960);
    WindowScaler s, t;
    s.layout(1280, 960, aspect);
    t.layout(1280, 960, aspect);
    s.draw(before, 5, 7, partial.pixels.data(), partial.w);  // the first draw draws all
    const WindowRect fish = s.draw(after, 90, 97, partial.pixels.data(), partial.w);
    // Rows 90..97 are 8 of 200: their readers, and a row either side at most.
    EXPECT_GE(fish.h, 8 * s.shown().h / 200);
    EXPECT_LE(fish.h, 10 * s.shown().h / 200 + 2);
    EXPECT_EQ(s.draw(after, 0, 0, partial.pixels.data(), partial.w).y, s.shown().y);
    const WindowRect last = s.draw(after, 199, 199, partial.pixels.data(), partial.w);
    EXPECT_EQ(last.y + last.h, s.shown().y + s.shown().h);
    t.draw(after, 0, 199, whole.pixels.data(), whole.w);
    EXPECT_EQ(partial.pixels, whole.pixels) << (aspect ? "4:3" : "square");
  }
}

TEST(WindowScaler, RowsOfOneColourAreDrawnAsMixingWouldDrawThem) {
  // Bands of one colour, several rows tall: each row is of one colour and most lie
  // beside a row just like them, which the scaler draws without mixing pixel by
  // pixel. The same screen with an odd pixel at the end of every row (in one of two
  // places, so that no two rows are alike) must be drawn the same but near them.
  std::vector<uint32_t> bands(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      bands[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = RGBI_COLOURS[(y / 3) % 16];
  auto odd = bands;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    odd[static_cast<std::size_t>(y * SCREEN_WIDTH + SCREEN_WIDTH - 1 - y % 2)] ^= 0xFFFFFFu;
  for (const auto& [w, h, aspect] :
       {std::tuple{1280, 960, true}, std::tuple{1024, 768, true}, std::tuple{700, 450, false}}) {
    Window fast(w, h), slow(w, h);
    WindowScaler s, t;
    s.layout(w, h, aspect);
    t.layout(w, h, aspect);
    s.draw(bands, 0, 199, fast.pixels.data(), w);
    t.draw(odd, 0, 199, slow.pixels.data(), w);
    const WindowRect shown = s.shown();
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < shown.x + shown.w - 16; ++x) wrong += fast.at(x, y) != slow.at(x, y);
    EXPECT_EQ(wrong, 0) << w << "x" << h;
  }
}

TEST(WindowScaler, TheBorderAndTheScreenCoverTheWindowOnce) {
  struct Case {
    int w, h;
    bool aspect;
  };
  for (const Case c : {Case{1280, 960, true}, Case{1400, 960, true}, Case{1280, 1100, true},
                       Case{700, 450, false}, Case{200, 90, true}, Case{0, 0, true}}) {
    WindowScaler s;
    s.layout(c.w, c.h, c.aspect);
    std::vector<int> times(static_cast<std::size_t>(c.w * c.h), 0);
    int outside = 0;
    auto cover = [&](const WindowRect& r) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          if (x < 0 || y < 0 || x >= c.w || y >= c.h)
            ++outside;
          else
            ++times[static_cast<std::size_t>(y * c.w + x)];
        }
    };
    cover(s.shown());
    for (const WindowRect& r : s.border()) {
      EXPECT_GE(r.w, 0);
      EXPECT_GE(r.h, 0);
      cover(r);
    }
    EXPECT_EQ(outside, 0) << c.w << "x" << c.h;
    EXPECT_EQ(std::count(times.begin(), times.end(), 1), c.w * c.h) << c.w << "x" << c.h;
  }
}

TEST(WindowScaler, AWindowSmallerThanTheScreenStillHoldsAllOfIt) {
  const auto rgb = random_screen(3);
  for (const bool aspect : {true, false}) {
    Window win(200, 90);
    WindowScaler s;
    s.layout(win.w, win.h, aspect);
    const WindowRect shown = s.shown();
    EXPECT_LE(shown.x + shown.w, win.w);
    EXPECT_LE(shown.y + shown.h, win.h);
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_EQ(s.draw(rgb, 0, 199, win.pixels.data(), win.w), shown);
  }
  WindowScaler none;
  none.layout(0, 0, true);
  EXPECT_EQ(none.draw(rgb, 0, 199, nullptr, 0), WindowRect{});
}

}  // namespace
}  // namespace kessamoor
