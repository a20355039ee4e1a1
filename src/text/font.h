// SPDX-License-Identifier: GPL-3.0-or-later
// The console's 8x8 font: one glyph for each printable character 32..126.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

// Eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

// The glyph of a character; anything outside 32..126 is drawn as a blank.
const Glyph& font_glyph(char c);

}  // namespace kessamoor
