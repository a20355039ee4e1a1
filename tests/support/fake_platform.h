// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for unit tests: a clock that moves one tick per idle(), keys pushed
// straight into the ring, data files served from memory, and a record of the
// speaker and the machine keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "graphics/draw.h"
#include "keyboard/keyboard.h"

namespace kessamoor::testing {

class FakePlatform : public Platform {
 public:
  void attach(const Screen& s, KeyboardDriver& k) override {
    screen = &s;
    keyboard = &k;
  }
  uint32_t ticks() override { return clock; }
  void idle() override {
    ++clock;
    ++idles;
    if (on_idle) on_idle(*this);
    if (max_idles != 0 && idles >= max_idles) throw ProgramEnd{3};
  }
  void frame() override { ++frames; }
  void speaker(uint16_t divisor, bool on) override { speaker_log.push_back({clock, divisor, on}); }
  void print_screen() override { ++screens_printed; }
  DataFile read_data(std::string_view name) override {
    const auto f = files.find(name);
    if (f == files.end()) return std::nullopt;
    return f->second;
  }
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

  // A press and its release, as the keyboard sends them.
  void type_scan(uint8_t scan) {
    keyboard_interrupt(*keyboard, scan);
    keyboard_interrupt(*keyboard, static_cast<uint8_t>(scan | 0x80));
  }

  struct SpeakerChange {
    uint32_t tick;
    uint16_t divisor;
    bool on;
  };

  const Screen* screen = nullptr;
  KeyboardDriver* keyboard = nullptr;
  uint32_t clock = 0;
  uint64_t idles = 0;
  uint64_t max_idles = 0;  // 0: never stop; otherwise end the run (a test's safety net)
  int frames = 0;
  int screens_printed = 0;
  std::vector<SpeakerChange> speaker_log;
  std::map<std::string, std::vector<uint8_t>, std::less<>> files;  // the data files by name
  std::function<void(FakePlatform&)> on_idle;  // e.g. deliver a key at a given tick
};

}  // namespace kessamoor::testing
