// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the game's parts share: a game on the fake platform with every
// text line it shows kept, the questions asked of those lines, and the scan code
// that types a character.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "keyboard/keyboard.h"
#include "support/fake_platform.h"

namespace kessamoor::testing {

// Whether the line was shown, and whether these were, in this order with others
// allowed between them.
inline bool said(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
inline bool said_in_order(const std::vector<std::string>& lines,
                          const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const auto& l : lines)
    if (next < wanted.size() && l == wanted[next]) ++next;
  return next == wanted.size();
}

// The scan code that types a character on the US table (lower case only; '\n'
// is Enter and '\b' Backspace).
inline uint8_t scan_of(char c) {
  for (std::size_t scan = 1; scan < scan_to_key.size(); ++scan)
    if (scan_to_key[scan] == static_cast<uint8_t>(c)) return static_cast<uint8_t>(scan);
  ADD_FAILURE() << "no key types '" << c << "'";
  return 0;
}

// A game on the fake platform, its lines kept.
struct TestGame {
  TestGame() {
    g.transcript = [this](std::string_view line) { lines.emplace_back(line); };
  }
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  bool said(std::string_view line) const { return testing::said(lines, line); }
  bool said_in_order(const std::vector<std::string>& wanted) const {
    return testing::said_in_order(lines, wanted);
  }

  FakePlatform platform;
  Game g{platform};
  std::vector<std::string> lines;
};

}  // namespace kessamoor::testing
