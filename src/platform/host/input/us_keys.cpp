// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/input/us_keys.h"

#include <array>
#include <string>

namespace kessamoor {

namespace {

// Each row of the US main block: its first scan code, then the characters of its
// keys without and with Shift.
struct KeyRow {
  // The keys of a row have consecutive scan codes, so a character's code is first_scan plus its
  // index: 'e', at index 2 of the row from 0x10, is 0x12.
  uint8_t first_scan;
  std::string_view plain;
  // Must line up with plain index by index, because both are counted from the same first_scan.
  std::string_view shifted;
};

constexpr std::array<KeyRow, 5> US_ROWS{{
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {SCAN_SPACE, " ", " "},
}};

struct NamedKey {
  std::string_view name;
  uint8_t scan;
};

// Order matters where keys share a code: key_name_for_scan takes the first match, so 0x48 is
// written as "up", not "kp8", while both names read back as 0x48.
constexpr std::array<NamedKey, 36> NAMED_KEYS{{
    {"enter", SCAN_ENTER},     {"backspace", SCAN_BACKSPACE},
    {"esc", SCAN_ESC},         {"tab", SCAN_TAB},
    {"space", SCAN_SPACE},     {"up", SCAN_UP},
    {"down", SCAN_DOWN},       {"left", SCAN_LEFT},
    {"right", SCAN_RIGHT},     {"kp0", SCAN_KP0},
    {"kp1", SCAN_KP1},         {"kp2", SCAN_KP2},
    {"kp3", SCAN_KP3},         {"kp4", SCAN_KP4},
    {"kp5", SCAN_KP5},         {"kp6", SCAN_KP6},
    {"kp7", SCAN_KP7},         {"kp8", SCAN_KP8},
    {"kp9", SCAN_KP9},         {"kp_minus", SCAN_KP_MINUS},
    {"kp_plus", SCAN_KP_PLUS}, {"kp_del", SCAN_KP_DEL},
    {"prtsc", SCAN_PRTSC},     {"capslock", SCAN_CAPSLOCK},
    {"numlock", SCAN_NUMLOCK}, {"scrolllock", SCAN_SCROLLLOCK},
    {"f10", SCAN_F10},         {"f1", SCAN_F1},
    {"f2", SCAN_F1 + 1},       {"f3", SCAN_F1 + 2},
    {"f4", SCAN_F1 + 3},       {"f5", SCAN_F1 + 4},
    {"f6", SCAN_F1 + 5},       {"f7", SCAN_F1 + 6},
    {"f8", SCAN_F1 + 7},       {"f9", SCAN_F1 + 8},
}};

}  // namespace

std::optional<UsKey> us_key_for_char(char c) {
  for (const KeyRow& row : US_ROWS) {
    if (auto i = row.plain.find(c); i != std::string_view::npos)
      return UsKey{static_cast<uint8_t>(row.first_scan + i), false};
    // The plain characters are tried first, so the space, which stands in both strings of its row,
    // comes back without Shift.
    if (auto i = row.shifted.find(c); i != std::string_view::npos)
      return UsKey{static_cast<uint8_t>(row.first_scan + i), true};
  }
  return std::nullopt;
}

std::string_view key_name_for_scan(uint8_t scan) {
  for (const NamedKey& k : NAMED_KEYS)
    if (k.scan == scan) return k.name;
  // Static, because the name returned is a view into this string and must outlive the call.
  static constexpr std::string_view LETTERS_AND_DIGITS = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Each of these characters is in US_ROWS, so the lookup can be dereferenced without a test.
  for (std::size_t i = 0; i < LETTERS_AND_DIGITS.size(); ++i)
    if (us_key_for_char(LETTERS_AND_DIGITS[i])->scan == scan)
      return LETTERS_AND_DIGITS.substr(i, 1);
  return {};
}

std::optional<uint8_t> scan_for_key_name(std::string_view name) {
  for (const NamedKey& k : NAMED_KEYS)
    if (k.name == name) return k.scan;
  // A single letter or digit names its own key.
  if (name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return us_key_for_char(name[0])->scan;
  // Names match exactly, so "A", "Enter" and an empty name all end here.
  return std::nullopt;
}

}  // namespace kessamoor
