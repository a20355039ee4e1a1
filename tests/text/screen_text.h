// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the text window: read characters back from the screen memory
// by matching cells against the font, and type text through the keyboard ring.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/draw.h"
#include "keyboard/keyboard.h"
#include "support/fake_platform.h"
#include "support/test_game.h"
#include "text/font.h"

namespace kessamoor::testing {

// Reads the pixel straight from the memory layout, so these tests do not depend on
// the drawing primitives.
inline uint8_t pixel_at(const Screen& s, int x, int y) {
  const uint8_t byte = s.memory[static_cast<std::size_t>(pixel_offset(x, y))];
  return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

// The cell as a glyph (pixels of colour 3 set); ok is false when any pixel of the
// cell is neither 0 nor 3.
inline Glyph cell_bits(const Screen& s, int col, int row, bool* ok = nullptr) {
  Glyph g{};
  if (ok != nullptr) *ok = true;
  for (int r = 0; r < 8; ++r) {
    for (int x = 0; x < 8; ++x) {
      const uint8_t p = pixel_at(s, col * 8 + x, row * 8 + r);
      if (p == 3) g[static_cast<std::size_t>(r)] = static_cast<uint8_t>(g[r] | (0x80 >> x));
      if (p != 0 && p != 3 && ok != nullptr) *ok = false;
    }
  }
  return g;
}

// The character a cell shows, or '?' when it matches no glyph.
inline char cell_char(const Screen& s, int col, int row) {
  bool ok = false;
  const Glyph g = cell_bits(s, col, row, &ok);
  if (!ok) return '?';
  for (int c = 32; c <= 126; ++c) {
    if (font_glyph(static_cast<char>(c)) == g) return static_cast<char>(c);
  }
  return '?';
}

// A whole row of the grid, trailing blanks removed.
inline std::string row_text(const Screen& s, int row) {
  std::string text;
  for (int col = 0; col < 40; ++col) text += cell_char(s, col, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each character a press and a release; '\n' is Enter and '\b' Backspace.
inline void type_text(FakePlatform& p, std::string_view text) {
  for (char c : text) p.type_scan(scan_of(c));
}

}  // namespace kessamoor::testing
