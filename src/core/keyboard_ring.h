// SPDX-License-Identifier: GPL-3.0-or-later
// The ring of raw scan codes between the platform, which stores codes as they
// arrive, and the game's keyboard driver, which takes them out.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

constexpr int16_t KEY_NONE = -1;
constexpr int RING_SIZE = 64;

enum : uint16_t { MOD_CTRL = 0x8000, MOD_ALT = 0x4000, MOD_SHIFT = 0x2000 };

// Key codes beyond ASCII that the game looks at.
enum : uint8_t { KEYCODE_PRTSC = 0x84, KEYCODE_KP_DEL = 0xAC };

struct KeyboardDriver {
  bool installed = false;
  uint16_t write_index = 0;
  uint16_t read_index = 0;
  uint16_t modifiers = 0;
  uint16_t free_count = RING_SIZE;
  std::array<uint8_t, RING_SIZE> ring{};
  // How many times the game has read the ring and found it empty; a scripted
  // typist waits for this before the next key.
  uint32_t empty_reads = 0;
};

}  // namespace kessamoor
