// SPDX-License-Identifier: GPL-3.0-or-later
// The packed-word drawing primitives against the plain per-pixel reference, and
// the handful of cases worked out by hand that pin the reference down.
#include "graphics/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/reference_draw.h"

namespace kessamoor {
namespace {

namespace ref = reference;

std::vector<uint8_t> picture_from(const std::vector<std::string>& rows) {
  return ref::picture_from_rows(rows);
}

std::string screen_row(const Screen& s, int y, int x1, int x2) {
  std::string out;
  for (int x = x1; x <= x2; ++x) out += static_cast<char>('0' + get_pixel(s, x, y));
  return out;
}

class Random {
 public:
  explicit Random(uint32_t seed) : gen_(seed) {}
  int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool chance(int percent) { return in(0, 99) < percent; }
  void fill(std::span<uint8_t> bytes) {
    for (auto& b : bytes) b = static_cast<uint8_t>(in(0, 255));
  }
  // A picture with random pixels, the unused bits of each row's last byte random
  // too; sometimes with an odd width in bits, sometimes cut short so that the
  // header promises more rows than the storage holds.
  std::vector<uint8_t> picture() {
    const int w = in(1, 44), h = in(1, 30);
    const int bits = 2 * w + (chance(10) ? 1 : 0);
    std::vector<uint8_t> p(4 + static_cast<std::size_t>(h * picture_row_bytes(bits)));
    fill(p);
    set_picture_header(p, static_cast<int16_t>(bits), static_cast<int16_t>(h));
    if (chance(15)) p.resize(static_cast<std::size_t>(in(4, static_cast<int>(p.size()))));
    return p;
  }
  // One of a few random screens (filling a fresh one every time is slow).
  void screen(Screen& s) {
    if (screens_.empty()) {
      screens_.resize(4);
      for (auto& m : screens_) fill(m);
    }
    s.memory = screens_[static_cast<std::size_t>(in(0, 3))];
  }
  ClipRect clip() {
    if (chance(40)) return {0, 0, 319, 199};
    if (chance(30)) return {0, 0, 319, 167};
    // Anything at all, even beyond the screen: drawing must still stay on it.
    return {static_cast<int16_t>(in(-30, 200)), static_cast<int16_t>(in(-30, 120)),
            static_cast<int16_t>(in(100, 360)), static_cast<int16_t>(in(60, 240))};
  }
  int16_t mode() {
    constexpr int16_t modes[] = {DRAW_COPY, DRAW_OR, DRAW_TRANSPARENT, 7, -1};
    return modes[in(0, 4)];
  }

 private:
  std::mt19937 gen_;
  std::vector<std::array<uint8_t, SCREEN_BYTES>> screens_;
};

TEST(DrawPicture, MatchesThePixelByPixelDrawing) {
  Random rnd(1234);
  Screen fast, slow;
  for (int i = 0; i < 20000; ++i) {
    const auto p = rnd.picture();
    rnd.screen(fast);
    fast.clip_rect = rnd.clip();
    slow = fast;
    const auto x = static_cast<int16_t>(rnd.in(-60, 340));
    const auto y = static_cast<int16_t>(rnd.in(-40, 220));
    const int16_t mode = rnd.mode();
    if (rnd.chance(50)) {
      draw_picture(fast, p, x, y, mode);
      ref::draw_picture(slow, p, x, y, mode);
    } else {
      // Corners anywhere, also outside the picture and crossed over.
      const auto sx1 = static_cast<int16_t>(rnd.in(-8, 40)),
                 sx2 = static_cast<int16_t>(rnd.in(-2, 50));
      const auto sy1 = static_cast<int16_t>(rnd.in(-8, 30)),
                 sy2 = static_cast<int16_t>(rnd.in(-2, 34));
      draw_picture_part(fast, p, sx1, sy1, sx2, sy2, x, y, mode);
      ref::draw_picture_part(slow, p, sx1, sy1, sx2, sy2, x, y, mode);
    }
    ASSERT_EQ(fast.memory, slow.memory)
        << "case " << i << " at " << x << "," << y << " mode " << mode;
  }
}

TEST(SaveRect, MatchesThePixelByPixelCopy) {
  Random rnd(99);
  Screen s;
  for (int i = 0; i < 20000; ++i) {
    rnd.screen(s);
    auto fast = rnd.picture();
    auto slow = fast;
    const int x1 = rnd.in(-40, 330), y1 = rnd.in(-30, 210);
    const int x2 = x1 + rnd.in(-2, 50), y2 = y1 + rnd.in(-2, 34);
    const int dx = rnd.in(-6, 20), dy = rnd.in(-6, 20);
    save_rect_into(s, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                   static_cast<int16_t>(y2), fast, static_cast<int16_t>(dx),
                   static_cast<int16_t>(dy));
    ref::save_rect_into(s, x1, y1, x2, y2, slow, dx, dy);
    ASSERT_EQ(fast, slow) << "case " << i;
  }
}

TEST(SaveRect, SavedThenDrawnBackChangesNothing) {
  Random rnd(5);
  Screen s;
  std::array<uint8_t, 700> under{};
  for (int i = 0; i < 2000; ++i) {
    rnd.screen(s);
    s.clip_rect = rnd.clip();
    const Screen before = s;
    const int x = rnd.in(-20, 320), y = rnd.in(-20, 200);
    const int w = rnd.in(1, 24), h = rnd.in(1, 40);
    save_rect(s, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w - 1),
              static_cast<int16_t>(y + h - 1), under);
    EXPECT_EQ(picture_width(under), w);
    EXPECT_EQ(picture_height(under), h);
    // A sprite over it, then the save-under back.
    const auto sprite = picture_from(std::vector<std::string>(h, std::string(w, '3')));
    draw_picture(s, sprite, static_cast<int16_t>(x), static_cast<int16_t>(y), DRAW_COPY);
    draw_picture(s, under, static_cast<int16_t>(x), static_cast<int16_t>(y), DRAW_COPY);
    ASSERT_EQ(s.memory, before.memory) << "case " << i;
  }
}

TEST(SaveRect, ASlotTooSmallKeepsWhatFitsAndDrawsOnlyThat) {
  Screen s;
  Random rnd(7);
  rnd.screen(s);
  // Room for the header and 3 of the 10 rows of a 16-pixel box (4 bytes a row),
  // and a guard byte beyond the slot that nothing may touch.
  std::vector<uint8_t> storage(4 + 3 * 4 + 2 + 1, 0xEE);
  const std::span<uint8_t> slot(storage.data(), storage.size() - 1);
  save_rect(s, 10, 20, 25, 29, slot);
  EXPECT_EQ(storage.back(), 0xEE);
  EXPECT_EQ(picture_width(slot), 16);
  EXPECT_EQ(picture_height(slot), 10);
  // The fourth row got its first 8 pixels (the 2 bytes there was room for).
  EXPECT_EQ(ref::picture_pixel(slot, 7, 3), get_pixel(s, 17, 23));

  Screen blank;
  draw_picture(blank, slot, 10, 20, DRAW_COPY);
  for (int y = 20; y < 30; ++y)
    for (int x = 10; x < 26; ++x) {
      const bool held = y < 23 || (y == 23 && x < 18);
      EXPECT_EQ(get_pixel(blank, x, y), held ? get_pixel(s, x, y) : 0) << x << "," << y;
    }

  // Not even room for a header: nothing is written at all.
  std::array<uint8_t, 3> tiny{1, 2, 3};
  save_rect(s, 0, 0, 9, 9, tiny);
  EXPECT_EQ(tiny, (std::array<uint8_t, 3>{1, 2, 3}));
}

struct ClipCase {
  const char* what;
  ClipRect clip;
  int x, y;
  int row;               // screen row to look at
  int from, to;          // its columns
  const char* expected;  // the pixels there
};

// A 20 by 20 picture whose column c holds colour 1 + c % 3.
TEST(DrawPicture, CutsToTheClipRectangle) {
  std::vector<std::string> rows(20);
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) rows[r] += static_cast<char>('1' + c % 3);
  const auto p = picture_from(rows);
  const ClipCase cases[] = {
      {"left edge cuts columns 0..4", {0, 0, 319, 199}, -5, 0, 0, 0, 15, "3123123123123120"},
      {"right edge cuts columns 10..19", {0, 0, 319, 199}, 310, 0, 0, 309, 319, "01231231231"},
      {"the picture area ends at row 167", {0, 0, 319, 167}, 0, 160, 167, 0, 3, "1231"},
      {"nothing below it", {0, 0, 319, 167}, 0, 160, 168, 0, 3, "0000"},
      {"a clip rectangle beyond the screen",
       {-50, -50, 500, 500},
       316,
       198,
       199,
       315,
       319,
       "01231"},
  };
  for (const auto& c : cases) {
    Screen s;
    s.clip_rect = c.clip;
    draw_picture(s, p, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), DRAW_COPY);
    EXPECT_EQ(screen_row(s, c.row, c.from, c.to), c.expected) << c.what;
  }
}

TEST(DrawPicture, CombinesPixelsByMode) {
  // Picture pixels 0 1 2 3 over screen pixels 2 2 1 2, in each mode.
  const auto p = picture_from({"0123"});
  struct {
    int16_t mode;
    const char* expected;
  } cases[] = {{DRAW_COPY, "0123"}, {DRAW_OR, "2333"}, {DRAW_TRANSPARENT, "2123"}, {9, "2123"}};
  for (const auto& c : cases) {
    Screen s;
    for (int x = 0; x < 8; ++x) put_pixel(s, x, 3, static_cast<uint8_t>("22212210"[x] - '0'));
    // At x = 1, not on a byte boundary: pixel 0 and pixels 5..7 keep their colours.
    draw_picture(s, p, 1, 3, c.mode);
    EXPECT_EQ(screen_row(s, 3, 0, 7), std::string("2") + c.expected + "210") << c.mode;
  }
}

TEST(DrawPicture, NeverDrawsTheBitsBeyondTheWidth) {
  // 6 pixels wide (12 bits): 2 bytes a row, the low 4 bits of the second unused.
  std::vector<uint8_t> p = {12, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  Screen s;
  draw_picture(s, p, 0, 0, DRAW_OR);
  EXPECT_EQ(picture_width(p), 6);
  EXPECT_EQ(screen_row(s, 0, 0, 8), "333333000");
  EXPECT_EQ(screen_row(s, 1, 0, 8), "333333000");
}

TEST(DrawPicture, EmptyAndWhollyClippedPicturesDrawNothing) {
  const Screen blank;
  // Empty, no header, half a header, a negative width; then a real picture put
  // wholly outside the screen.
  const std::vector<std::vector<uint8_t>> empty = {{0, 0, 0, 0}, {}, {8}, {0xF8, 0xFF, 5, 0, 0xFF}};
  for (const auto& p : empty) {
    Screen s;
    draw_picture(s, p, 0, 0, DRAW_COPY);
    EXPECT_EQ(s.memory, blank.memory) << p.size();
  }
  const auto p = picture_from({"3333", "3333"});
  for (const auto& [x, y] : {std::pair{-4, 0}, {320, 0}, {0, -2}, {0, 200}, {-32000, 32000}}) {
    Screen s;
    draw_picture(s, p, static_cast<int16_t>(x), static_cast<int16_t>(y), DRAW_COPY);
    EXPECT_EQ(s.memory, blank.memory) << x << "," << y;
  }
}

TEST(Screen, PixelsSitWhereTheLayoutSays) {
  Screen s;
  put_pixel(s, 0, 0, 3);
  put_pixel(s, 5, 1, 2);
  put_pixel(s, 319, 199, 1);
  put_pixel(s, 320, 0, 3);  // off the screen: ignored
  EXPECT_EQ(s.memory[0], 0xC0);
  EXPECT_EQ(s.memory[8192 + 1], 0x20);
  EXPECT_EQ(s.memory[8192 + 80 * 99 + 79], 0x01);
  EXPECT_EQ(get_pixel(s, 5, 1), 2);
  EXPECT_EQ(get_pixel(s, -1, 0), 0);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.end(), 0), SCREEN_BYTES - 3);
}

TEST(Screen, ClearFillsEveryByteWithTheLowTwoBits) {
  Screen s;
  clear_screen(s, 6);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.end(), 0xAA), SCREEN_BYTES);
  clear_screen(s, 1);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.end(), 0x55), SCREEN_BYTES);
  EXPECT_EQ(set_graphics_mode(s), 1);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.end(), 0), SCREEN_BYTES);
}

TEST(DrawLine, SetsThePixelsOfBresenhamsLine) {
  struct {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  } cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {7, 2, 6, 6, {{7, 2}, {7, 3}, {6, 4}, {6, 5}, {6, 6}}},
      {9, 4, 9, 1, {{9, 4}, {9, 3}, {9, 2}, {9, 1}}},
  };
  for (const auto& c : cases) {
    Screen s;
    clear_screen(s, 1);
    draw_line(s, static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
              static_cast<int16_t>(c.y2), 6);  // colour 6 AND 3 = 2
    int set = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) set += get_pixel(s, x, y) == 2;
    EXPECT_EQ(set, static_cast<int>(c.pixels.size())) << c.x1 << "," << c.y1;
    for (const auto& [x, y] : c.pixels) EXPECT_EQ(get_pixel(s, x, y), 2) << x << "," << y;
  }
}

TEST(DrawLine, MatchesTheReferenceAndStaysOnTheScreen) {
  Random rnd(31);
  Screen fast, slow;
  for (int i = 0; i < 5000; ++i) {
    rnd.screen(fast);
    slow = fast;
    // Some lines reach far beyond the screen on any side.
    const int reach = rnd.chance(30) ? 400 : 0;
    const int x1 = rnd.in(-reach, 319 + reach), y1 = rnd.in(-reach, 199 + reach);
    const int x2 = rnd.in(-reach, 319 + reach), y2 = rnd.in(-reach, 199 + reach);
    const int colour = rnd.in(0, 7);
    draw_line(fast, static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
              static_cast<int16_t>(y2), static_cast<int16_t>(colour));
    ref::draw_line(slow, x1, y1, x2, y2, colour);
    ASSERT_EQ(fast.memory, slow.memory) << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

}  // namespace
}  // namespace kessamoor
