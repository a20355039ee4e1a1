// SPDX-License-Identifier: GPL-3.0-or-later
// The US keyboard as scan codes: which key (and whether Shift) gives a character,
// and the key names that scripts use. Scripts and the window's key events both
// turn characters into scan codes through these tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kessamoor {

enum : uint8_t {
  SCAN_ESC = 0x01,
  SCAN_BACKSPACE = 0x0E,
  SCAN_TAB = 0x0F,
  SCAN_ENTER = 0x1C,
  SCAN_CTRL = 0x1D,
  SCAN_LEFT_SHIFT = 0x2A,
  SCAN_RIGHT_SHIFT = 0x36,
  SCAN_PRTSC = 0x37,
  SCAN_ALT = 0x38,
  SCAN_SPACE = 0x39,
  SCAN_CAPSLOCK = 0x3A,
  SCAN_F1 = 0x3B,
  SCAN_F10 = 0x44,
  SCAN_NUMLOCK = 0x45,
  SCAN_SCROLLLOCK = 0x46,
  SCAN_KP7 = 0x47,
  SCAN_KP8 = 0x48,
  SCAN_KP9 = 0x49,
  SCAN_KP_MINUS = 0x4A,
  SCAN_KP4 = 0x4B,
  SCAN_KP5 = 0x4C,
  SCAN_KP6 = 0x4D,
  SCAN_KP_PLUS = 0x4E,
  SCAN_KP1 = 0x4F,
  SCAN_KP2 = 0x50,
  SCAN_KP3 = 0x51,
  SCAN_KP0 = 0x52,
  SCAN_KP_DEL = 0x53,
  SCAN_RELEASE = 0x80,  // OR-ed into a press code for its release
};

// The separate arrow keys send the keypad's codes.
enum : uint8_t {
  SCAN_UP = SCAN_KP8,
  SCAN_DOWN = SCAN_KP2,
  SCAN_LEFT = SCAN_KP4,
  SCAN_RIGHT = SCAN_KP6
};

struct UsKey {
  uint8_t scan = 0;
  bool shift = false;  // the character needs Shift on a US keyboard
  bool operator==(const UsKey&) const = default;
};

// The key of a printable ASCII character (space included); nothing for others.
std::optional<UsKey> us_key_for_char(char c);

// The script name of a key, or empty for keys without one (punctuation, right Shift).
std::string_view key_name_for_scan(uint8_t scan);

// A key by its script name ("a", "7", "enter", "f10", "kp_del", "up"...).
std::optional<uint8_t> scan_for_key_name(std::string_view name);

}  // namespace kessamoor
