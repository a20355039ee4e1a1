// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a check that stops the run, and a plain model of
// the keyboard ring and the key step to hold the driver to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "keyboard/keyboard.h"

namespace kessamoor::fuzz {

// Stops the run with a message when a check fails; libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}
inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// The driver and key step as plainly as they can be said: a queue of at most 64
// raw codes, the modifier word tracked as codes come out, and what the key step
// makes of each code.
struct KeyModel {
  bool installed = false;
  std::deque<uint8_t> ring;
  uint16_t modifiers = 0;

  void arrive(uint8_t code) {
    if (installed && ring.size() < RING_SIZE) ring.push_back(code);
  }
  void clear() {
    ring.clear();
    modifiers = 0;
  }

  enum class Machine { NONE, PRINT, RESTART };
  struct Read {
    int16_t key = KEY_NONE;
    Machine machine = Machine::NONE;
  };

  // One read of the key step.
  Read get_key() {
    if (ring.empty()) return {};
    const uint8_t code = ring.front();
    ring.pop_front();
    switch (code) {
      case 0x1D:
        modifiers |= MOD_CTRL;
        break;
      case 0x9D:
        modifiers &= static_cast<uint16_t>(~MOD_CTRL);
        break;
      case 0x38:
        modifiers |= MOD_ALT;
        break;
      case 0xB8:
        modifiers &= static_cast<uint16_t>(~MOD_ALT);
        break;
      case 0x2A:
      case 0x36:
        modifiers |= MOD_SHIFT;
        break;
      case 0xAA:
      case 0xB6:
        modifiers &= static_cast<uint16_t>(~MOD_SHIFT);
        break;
      default:
        break;
    }
    if (code & 0x80) return {};
    const uint8_t key = scan_to_key[code];
    if (key >= 1 && key <= 127) return {key, Machine::NONE};
    if (key == KEYCODE_KP_DEL && modifiers == (MOD_CTRL | MOD_ALT))
      return {KEY_NONE, Machine::RESTART};
    if (key == KEYCODE_PRTSC && (modifiers & (MOD_CTRL | MOD_SHIFT)) != 0)
      return {KEY_NONE, Machine::PRINT};
    return {};
  }
};

// The driver's record agrees with itself and with the model.
inline void check_driver(const KeyboardDriver& k, const KeyModel& m) {
  check(k.free_count <= RING_SIZE, "free count within 0..64");
  check(k.read_index < RING_SIZE && k.write_index < RING_SIZE, "ring indices within 0..63");
  check((k.write_index - k.read_index + RING_SIZE) % RING_SIZE ==
            (RING_SIZE - k.free_count) % RING_SIZE,
        "indices and free count agree");
  check((k.modifiers & ~(MOD_CTRL | MOD_ALT | MOD_SHIFT)) == 0, "only the three modifier bits");
  check(k.installed == m.installed, "installed as the model");
  check(RING_SIZE - k.free_count == static_cast<int>(m.ring.size()), "codes waiting as the model");
  for (std::size_t i = 0; i < m.ring.size(); ++i)
    check(k.ring[(k.read_index + i) % RING_SIZE] == m.ring[i],
          "ring holds the model's codes in order");
  check(k.modifiers == m.modifiers, "modifier word as the model");
}

}  // namespace kessamoor::fuzz
