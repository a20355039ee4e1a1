// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text in Windows-1252 turned into UTF-8 for the transcript and the voice.
#include <array>
#include <string>
#include <string_view>

#include "core/game.h"

namespace kessamoor {

namespace {

// The code points of 0x80..0x9F, where Windows-1252 differs from Latin-1; 0 where it
// holds nothing.
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string utf8_from_1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = HIGH_CONTROLS[b - 0x80] != 0 ? HIGH_CONTROLS[b - 0x80] : U'?';
    append_utf8(out, c);
  }
  return out;
}

}  // namespace kessamoor
