// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the fake platform with a typist that waits for the game, the way the
// headless scripts type: each key goes into the ring only once the game has read
// the keyboard and found it empty. Every text line is kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "keyboard/keyboard.h"
#include "support/fake_platform.h"
#include "support/test_game.h"

namespace kessamoor::summer_testing {

using testing::scan_of;

// Parameterised cases are named by their name field.
struct CaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& p) const {
    return p.param.name;
  }
};
inline constexpr CaseName case_name{};

class SummerGame : public testing::TestGame {
 public:
  SummerGame() {
    keyboard_install(g.keyboard);
    p.max_idles = 200000;
    p.on_idle = [this](testing::FakePlatform& fake) {
      if (typed_.empty() || g.keyboard.empty_reads == reads_at_last_key_) return;
      reads_at_last_key_ = g.keyboard.empty_reads;
      fake.type_scan(scan_of(typed_.front()));
      typed_.pop_front();
    };
  }

  // Keys to type, in turn; "\n" is Enter.
  void type(std::string_view keys) { typed_.insert(typed_.end(), keys.begin(), keys.end()); }
  bool all_typed() const { return typed_.empty(); }
  // Keys that go into the ring at once, typed ahead of the game.
  void burst(std::string_view keys) {
    for (char c : keys) p.type_scan(scan_of(c));
  }
  bool ring_empty() const { return g.keyboard.free_count == RING_SIZE; }

  // A fresh game without sound at the level and shelter ('l' or 'c'), standing in
  // the place, with the window's lines so far forgotten.
  void start(char level, char shelter, int16_t place) {
    type(std::string("ny") + level + shelter);
    setup_game(g, 0);
    g.current_place = place;
    lines.clear();
  }

  testing::FakePlatform& p = platform;

 private:
  std::deque<char> typed_;
  uint32_t reads_at_last_key_ = 0;
};

}  // namespace kessamoor::summer_testing
