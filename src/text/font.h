// SPDX-License-Identifier: GPL-3.0-or-later
// The console's 8x8 font: one glyph for each printable ASCII character 32..126 and
// for the letters French, Spanish and German add in Windows-1252, one cell each.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

// Eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

// The glyph of a character; one the font does not draw is a blank.
const Glyph& font_glyph(char c);
bool font_draws(char c);

}  // namespace kessamoor
