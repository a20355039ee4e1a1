// SPDX-License-Identifier: GPL-3.0-or-later
// What the standard adapter shows for each palette, intensity and background.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/draw.h"

namespace kessamoor {
namespace {

TEST(Palette, ShowsTheStandardAdapterColours) {
  struct {
    int16_t palette, intensity, background;
    std::array<uint32_t, 4> shown;
  } cases[] = {
      // green, red, brown / light green, light red, yellow
      {0, 0, 0, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
      {0, 1, 3, {0x00AAAA, 0x55FF55, 0xFF5555, 0xFFFF55}},
      // cyan, magenta, light grey / light cyan, light magenta, white
      {1, 0, 1, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {1, 1, 8, {0x555555, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      // Only bit 0 of the palette and of the intensity count.
      {3, 2, 15, {0xFFFFFF, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
  };
  for (const auto& c : cases) {
    Screen s;
    set_palette(s, c.palette, c.intensity, c.background);
    EXPECT_EQ(shown_colours(s), c.shown) << c.palette << " " << c.intensity << " " << c.background;
  }
}

TEST(Palette, ABackgroundWithBitFourSetTurnsOnTheBrightColours) {
  // The background and the bright set share one register value.
  Screen s;
  set_palette(s, 0, 0, 16 + 4);
  EXPECT_EQ(shown_colours(s), (std::array<uint32_t, 4>{0xAA0000, 0x55FF55, 0xFF5555, 0xFFFF55}));
}

TEST(Palette, TheScreenAsShownFollowsThePixels) {
  Screen s;
  set_palette(s, 1, 1, 2);
  put_pixel(s, 0, 0, 1);
  put_pixel(s, 319, 0, 2);
  put_pixel(s, 7, 1, 3);
  put_pixel(s, 4, 199, 1);
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  screen_to_rgb(s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(rgb));
  EXPECT_EQ(rgb[0], 0x55FFFFu);
  EXPECT_EQ(rgb[1], 0x00AA00u);  // the background, green
  EXPECT_EQ(rgb[319], 0xFF55FFu);
  EXPECT_EQ(rgb[320 + 7], 0xFFFFFFu);
  EXPECT_EQ(rgb[320 * 199 + 4], 0x55FFFFu);
  EXPECT_EQ(std::count(rgb.begin(), rgb.end(), 0x00AA00u), SCREEN_WIDTH * SCREEN_HEIGHT - 4);
}

}  // namespace
}  // namespace kessamoor
