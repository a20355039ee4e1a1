// SPDX-License-Identifier: GPL-3.0-or-later
// A Game with random figure frames, targets, a tool, a cape and a place
// picture, and the checks that every layer is on the screen in order with a
// save-under that holds exactly what lies below it.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "graphics/figure.h"
#include "graphics/picture.h"
#include "support/fake_platform.h"
#include "support/reference_draw.h"

namespace kessamoor::layers_test {

namespace ref = reference;

// A picture of random pixels (0 among them, so OR and transparency matter) and
// random unused bits at the end of each row.
inline std::vector<uint8_t> random_picture(std::mt19937& gen, int w, int h) {
  std::vector<uint8_t> p(static_cast<std::size_t>(4 + h * picture_row_bytes(2 * w)));
  for (auto& b : p) b = static_cast<uint8_t>(gen());
  set_picture_header(p, static_cast<int16_t>(2 * w), static_cast<int16_t>(h));
  return p;
}

template <std::size_t N>
void put_in_slot(std::array<uint8_t, N>& slot, const std::vector<uint8_t>& p) {
  ASSERT_LE(p.size(), N);
  std::copy(p.begin(), p.end(), slot.begin());
}

class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    p.clock = 100;
    for (auto& frame : g.figure_frames) put_in_slot(frame, random_picture(gen, 14, 30));
    measure_figure_frames(g);
    // Shorter than a rabbit's highest jump: it must still come off before it moves.
    put_in_slot(g.target_pictures[0], random_picture(gen, 10, 5));
    put_in_slot(g.target_pictures[1], random_picture(gen, 12, 6));
    put_in_slot(tool_picture(g, OBJ_HATCHET), random_picture(gen, 16, 9));
    put_in_slot(g.cape_picture, random_picture(gen, 20, 15));
    for (auto& b : place.memory) b = static_cast<uint8_t>(gen());
    place.clip_rect = {0, 0, 319, 167};
    g.screen = place;
    g.target_kind = -1;
    g.figure_shown = 0;
    g.figure_x = FIGURE_UNPLACED;
    g.figure_y = -1;
    g.figure_facing = 3;
    g.here_tool_x = 200;
    g.here_tool_y = 110;
  }

  // The screen below the moving layers: the place with the fixed sprites shown.
  Screen below_figure() const {
    Screen s = place;
    if (g.tool_shown) ref::draw_picture(s, g.tool_pictures[1], 200, 110, DRAW_OR);
    if (cape_shown) ref::draw_picture(s, g.cape_picture, CAPE_X, CAPE_Y, DRAW_OR);
    return s;
  }
  Screen below_targets() const {
    Screen s = below_figure();
    if (g.figure_shown) {
      const auto& frame =
          g.figure_frames[static_cast<std::size_t>(g.figure_facing + g.figure_step)];
      ref::draw_picture(s, frame, g.figure_x, g.figure_y, DRAW_OR);
    }
    return s;
  }

  // Every pixel of the save-under that the screen shows is the screen below it.
  static void expect_save_under(PictureRef under, int x, int y, const Screen& below,
                                const std::string& what) {
    for (int r = 0; r < picture_height(under); ++r)
      for (int c = 0; c < picture_width(under); ++c) {
        if (x + c < 0 || x + c >= 320 || y + r < 0 || y + r >= 200) continue;
        ASSERT_EQ(ref::picture_pixel(under, c, r), ref::screen_pixel(below, x + c, y + r))
            << what << " pixel " << c << "," << r << " at " << x << "," << y;
      }
  }

  void expect_layers_exact(const std::string& when) {
    const Screen figure_under = below_figure();
    Screen shown = below_targets();
    if (g.figure_shown) {
      expect_save_under(g.figure_background, g.figure_x, g.figure_y, figure_under,
                        "figure " + when);
    }
    for (std::size_t i = 0; i < 3; ++i) {
      if (!g.target_drawn[i] || g.target_clock == 0) continue;
      expect_save_under(g.target_background[i], g.target_x[i], g.target_y[i], below_targets(),
                        "target " + std::to_string(i) + " " + when);
      ref::draw_picture(shown, g.target_pictures[static_cast<std::size_t>(g.target_kind)],
                        g.target_x[i], g.target_y[i], DRAW_OR);
    }
    ASSERT_EQ(g.screen.memory, shown.memory) << when;
  }

  static constexpr int16_t CAPE_X = 40;
  static constexpr int16_t CAPE_Y = 60;
  std::mt19937 gen{77};
  testing::FakePlatform p;
  Game g{p};
  Screen place;
  bool cape_shown = false;
};

}  // namespace kessamoor::layers_test
