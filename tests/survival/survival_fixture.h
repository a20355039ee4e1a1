// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the fake platform with its transcript kept, and small pictures to put
// into its slots.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/game.h"
#include "keyboard/keyboard.h"
#include "support/fake_platform.h"
#include "support/test_game.h"

namespace kessamoor::testing {

// A solid w x h picture of one colour, written into a slot.
inline void solid_picture(std::span<uint8_t> slot, int w, int h, uint8_t colour) {
  const int row_bytes = (2 * w + 7) / 8;
  slot[0] = static_cast<uint8_t>((2 * w) & 0xFF);
  slot[1] = static_cast<uint8_t>((2 * w) >> 8);
  slot[2] = static_cast<uint8_t>(h & 0xFF);
  slot[3] = static_cast<uint8_t>(h >> 8);
  const auto four = static_cast<uint8_t>(colour * 0x55);
  std::fill_n(slot.begin() + 4, row_bytes * h, four);
}

class SurvivalGame : public ::testing::Test, public TestGame {
 protected:
  SurvivalGame() {
    keyboard_install(g.keyboard);
    platform.max_idles = 100000;  // a stuck wait ends the test instead of hanging it
    g.figure_max_w = 20;
    g.figure_max_h = 40;
    g.figure_w = 20;
    g.figure_h = 40;
    g.target_kind = TARGET_NONE;
    g.danger_kind = -1;
  }
};

// Scan codes of the letter keys the tests press.
constexpr uint8_t SCAN_O = 0x18, SCAN_P = 0x19, SCAN_S = 0x1F, SCAN_F = 0x21, SCAN_H = 0x23;

}  // namespace kessamoor::testing
