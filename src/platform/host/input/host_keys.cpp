// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/input/host_keys.h"

#include <array>
#include <utility>

#include "platform/host/input/us_keys.h"

namespace kessamoor {

namespace {

// Keys chosen by position.
constexpr std::array<std::pair<uint16_t, uint8_t>, 31> POSITIONAL{{
    {HID_ESCAPE, SCAN_ESC},
    {HID_ENTER, SCAN_ENTER},
    {HID_KP_ENTER, SCAN_ENTER},
    {HID_BACKSPACE, SCAN_BACKSPACE},
    {HID_TAB, SCAN_TAB},
    {HID_SPACE, SCAN_SPACE},
    {HID_LEFT_CTRL, SCAN_CTRL},
    {HID_RIGHT_CTRL, SCAN_CTRL},
    {HID_LEFT_SHIFT, SCAN_LEFT_SHIFT},
    {HID_RIGHT_SHIFT, SCAN_RIGHT_SHIFT},
    {HID_LEFT_ALT, SCAN_ALT},
    {HID_RIGHT_ALT, SCAN_ALT},
    {HID_CAPSLOCK, SCAN_CAPSLOCK},
    {HID_NUMLOCK, SCAN_NUMLOCK},
    {HID_SCROLLLOCK, SCAN_SCROLLLOCK},
    {HID_PRINTSCREEN, SCAN_PRTSC},
    {HID_KP_MULTIPLY, SCAN_PRTSC},
    {HID_KP_MINUS, SCAN_KP_MINUS},
    {HID_KP_PLUS, SCAN_KP_PLUS},
    {HID_KP_0, SCAN_KP0},
    {HID_KP_PERIOD, SCAN_KP_DEL},
    // The separate cursor block sends the keypad's codes, as on the PC.
    {HID_UP, SCAN_UP},
    {HID_DOWN, SCAN_DOWN},
    {HID_LEFT, SCAN_LEFT},
    {HID_RIGHT, SCAN_RIGHT},
    {HID_HOME, SCAN_KP7},
    {HID_PAGEUP, SCAN_KP9},
    {HID_END, SCAN_KP1},
    {HID_PAGEDOWN, SCAN_KP3},
    {HID_INSERT, SCAN_KP0},
    {HID_DELETE, SCAN_KP_DEL},
}};

// The keypad's digits 1 to 9 in HID order, each its PC key.
constexpr std::array<uint8_t, 9> KEYPAD_DIGITS{SCAN_KP1, SCAN_KP2, SCAN_KP3, SCAN_KP4, SCAN_KP5,
                                               SCAN_KP6, SCAN_KP7, SCAN_KP8, SCAN_KP9};

constexpr std::array<std::pair<uint16_t, char>, 11> US_PUNCTUATION_POSITIONS{{
    {HID_MINUS, '-'},
    {HID_EQUALS, '='},
    {HID_LEFT_BRACKET, '['},
    {HID_RIGHT_BRACKET, ']'},
    {HID_BACKSLASH, '\\'},
    {HID_SEMICOLON, ';'},
    {HID_APOSTROPHE, '\''},
    {HID_GRAVE, '`'},
    {HID_COMMA, ','},
    {HID_PERIOD, '.'},
    {HID_SLASH, '/'},
}};

std::optional<uint8_t> positional_scan(uint16_t usage) {
  for (auto [u, scan] : POSITIONAL)
    if (u == usage) return scan;
  if (usage >= HID_KP_1 && usage <= HID_KP_9) return KEYPAD_DIGITS[usage - HID_KP_1];
  if (usage >= HID_F1 && usage <= HID_F10) return static_cast<uint8_t>(SCAN_F1 + (usage - HID_F1));
  return std::nullopt;
}

// The US character printed on the key at this position of the main block.
std::optional<char> us_char_at(uint16_t usage) {
  if (usage >= HID_A && usage <= HID_Z) return static_cast<char>('a' + (usage - HID_A));
  if (usage >= HID_1 && usage < HID_0) return static_cast<char>('1' + (usage - HID_1));
  if (usage == HID_0) return '0';
  for (auto [u, c] : US_PUNCTUATION_POSITIONS)
    if (u == usage) return c;
  return std::nullopt;
}

bool is_digit_row(uint16_t usage) { return usage >= HID_1 && usage <= HID_0; }

}  // namespace

std::optional<uint8_t> scan_for_host_key(uint16_t usage, uint32_t character) {
  if (std::optional<uint8_t> scan = positional_scan(usage)) return scan;
  // The digit row gives its digits on every layout (AZERTY players type them with
  // Shift, which the game ignores anyway).
  if (!is_digit_row(usage) && character > ' ' && character < 0x7F) {
    if (std::optional<UsKey> k = us_key_for_char(static_cast<char>(character))) return k->scan;
  }
  // A letter the US table lacks (é, ß, ü...): the key in that position.
  if (std::optional<char> c = us_char_at(usage)) return us_key_for_char(*c)->scan;
  return std::nullopt;
}

bool is_modifier_scan(uint8_t scan) {
  return scan == SCAN_CTRL || scan == SCAN_ALT || scan == SCAN_LEFT_SHIFT ||
         scan == SCAN_RIGHT_SHIFT;
}

std::optional<PortAction> port_action_for_usage(uint16_t usage, bool alt) {
  std::string name;
  if (usage >= HID_F1 && usage <= HID_F12)
    name = "F" + std::to_string(usage - HID_F1 + 1);
  else if (usage == HID_PAUSE)
    name = "Pause";
  else if (usage == HID_ENTER)
    name = "Enter";
  return port_action_for_key(name, alt);
}

}  // namespace kessamoor
