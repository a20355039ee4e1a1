// SPDX-License-Identifier: GPL-3.0-or-later
// The console's font, drawn here as text: one band of up to eight glyphs per
// block, characters 32..126 in order, "X" a pixel in the text colour, "." the
// background. Capitals and digits stand on seven rows with two-pixel strokes so they
// read well at CGA size; the eighth row is for descenders and the gap between lines.
#include "text/font.h"

#include <string_view>

namespace kessamoor {

namespace {

// Turns glyph pictures written as strings into packed bytes while the program is being compiled,
// and looks them up by character at run time. The art passes a shape check first, then a builder
// reads each glyph's eight rows out of its band and packs every row into one byte. The finished
// table is constant, so a lookup only computes an index and hands back a reference. A character is
// tied to its picture by position alone, so the order of the art is part of the data.
constexpr int FIRST_CHAR = 32;
// Counts both ends: 126 - 32 + 1 = 95. The table's length, the size of the last band and the range
// check of the lookup all follow from this number, so it has to change together with the art.
constexpr int GLYPH_COUNT = 95;
constexpr int PER_BAND = 8;
// Rounded up so that a partly filled last band still counts: (95 + 7) / 8 = 12. Eleven full bands
// hold 88 glyphs and the twelfth holds the other 7.
constexpr int BAND_COUNT = (GLYPH_COUNT + PER_BAND - 1) / PER_BAND;

using Band = std::array<std::string_view, 8>;

// clang-format off
constexpr std::array<Band, BAND_COUNT> FONT_ART = {{
    // space    '!'      '"'      '#'      '$'      '%'      '&'      '''
    {"........ ...XX... .XX.XX.. .XX.XX.. ..XX.... ........ ..XXX... ...XX...",
     "........ ...XX... .XX.XX.. .XX.XX.. .XXXXX.. XX...XX. .XX.XX.. ...XX...",
     "........ ...XX... .XX.XX.. XXXXXXX. XX...... XX..XX.. ..XXX... ..XX....",
     "........ ...XX... ........ .XX.XX.. .XXXX... ...XX... .XXX.XX. ........",
     "........ ...XX... ........ XXXXXXX. ....XX.. ..XX.... XX.XXX.. ........",
     "........ ........ ........ .XX.XX.. XXXXX... .XX..XX. XX..XX.. ........",
     "........ ...XX... ........ .XX.XX.. ..XX.... XX...XX. .XXX.XX. ........",
     "........ ........ ........ ........ ........ ........ ........ ........"},
    // '('      ')'      '*'      '+'      ','      '-'      '.'      '/'
    {"....XX.. ..XX.... ........ ........ ........ ........ ........ .....XX.",
     "...XX... ...XX... .XX..XX. ..XX.... ........ ........ ........ ....XX..",
     "..XX.... ....XX.. ..XXXX.. ..XX.... ........ ........ ........ ...XX...",
     "..XX.... ....XX.. XXXXXXXX XXXXXX.. ........ XXXXXX.. ........ ..XX....",
     "..XX.... ....XX.. ..XXXX.. ..XX.... ........ ........ ........ .XX.....",
     "...XX... ...XX... .XX..XX. ..XX.... ..XX.... ........ ..XX.... XX......",
     "....XX.. ..XX.... ........ ........ ..XX.... ........ ..XX.... X.......",
     "........ ........ ........ ........ .XX..... ........ ........ ........"},
    // '0'      '1'      '2'      '3'      '4'      '5'      '6'      '7'
    {".XXXXX.. ..XX.... .XXXX... .XXXX... ...XXX.. XXXXXX.. ..XXX... XXXXXX..",
     "XX...XX. .XXX.... XX..XX.. XX..XX.. ..XXXX.. XX...... .XX..... XX..XX..",
     "XX..XXX. ..XX.... ....XX.. ....XX.. .XX.XX.. XXXXX... XX...... ....XX..",
     "XX.XXXX. ..XX.... ..XXX... ..XXX... XX..XX.. ....XX.. XXXXX... ...XX...",
     "XXXX.XX. ..XX.... .XX..... ....XX.. XXXXXXX. ....XX.. XX..XX.. ..XX....",
     "XXX..XX. ..XX.... XX..XX.. XX..XX.. ....XX.. XX..XX.. XX..XX.. ..XX....",
     ".XXXXX.. XXXXXX.. XXXXXX.. .XXXX... ...XXXX. .XXXX... .XXXX... ..XX....",
     "........ ........ ........ ........ ........ ........ ........ ........"},
    // '8'      '9'      ':'      ';'      '<'      '='      '>'      '?'
    {".XXXX... .XXXX... ........ ........ ...XX... ........ XX...... .XXXX...",
     "XX..XX.. XX..XX.. ..XX.... ..XX.... ..XX.... ........ .XX..... XX..XX..",
     "XX..XX.. XX..XX.. ..XX.... ..XX.... .XX..... XXXXXX.. ..XX.... ....XX..",
     ".XXXX... .XXXXX.. ........ ........ XX...... ........ ...XX... ...XX...",
     "XX..XX.. ....XX.. ........ ........ .XX..... ........ ..XX.... ..XX....",
     "XX..XX.. ...XX... ..XX.... ..XX.... ..XX.... XXXXXX.. .XX..... ........",
     ".XXXX... .XXX.... ..XX.... ..XX.... ...XX... ........ XX...... ..XX....",
     "........ ........ ........ .XX..... ........ ........ ........ ........"},
    // '@'      'A'      'B'      'C'      'D'      'E'      'F'      'G'
    {".XXXXX.. ..XX.... XXXXX... .XXXX... XXXX.... XXXXXX.. XXXXXX.. .XXXX...",
     "XX...XX. .XXXX... XX..XX.. XX..XX.. XX.XX... XX...... XX...... XX..XX..",
     "XX.XXXX. XX..XX.. XX..XX.. XX...... XX..XX.. XX...... XX...... XX......",
     "XX.XXXX. XX..XX.. XXXXX... XX...... XX..XX.. XXXXX... XXXXX... XX.XXX..",
     "XX.XXX.. XXXXXX.. XX..XX.. XX...... XX..XX.. XX...... XX...... XX..XX..",
     "XX...... XX..XX.. XX..XX.. XX..XX.. XX.XX... XX...... XX...... XX..XX..",
     ".XXXX... XX..XX.. XXXXX... .XXXX... XXXX.... XXXXXX.. XX...... .XXXXX..",
     "........ ........ ........ ........ ........ ........ ........ ........"},
    // 'H'      'I'      'J'      'K'      'L'      'M'      'N'      'O'
    {"XX..XX.. .XXXX... ...XXXX. XX..XX.. XX...... XX...XX. XX...XX. .XXXX...",
     "XX..XX.. ..XX.... ....XX.. XX.XX... XX...... XXX.XXX. XXX..XX. XX..XX..",
     "XX..XX.. ..XX.... ....XX.. XXXX.... XX...... XXXXXXX. XXXX.XX. XX..XX..",
     "XXXXXX.. ..XX.... ....XX.. XXX..... XX...... XX.X.XX. XX.XXXX. XX..XX..",
     "XX..XX.. ..XX.... XX..XX.. XXXX.... XX...... XX...XX. XX..XXX. XX..XX..",
     "XX..XX.. ..XX.... XX..XX.. XX.XX... XX...... XX...XX. XX...XX. XX..XX..",
     "XX..XX.. .XXXX... .XXXX... XX..XX.. XXXXXX.. XX...XX. XX...XX. .XXXX...",
     "........ ........ ........ ........ ........ ........ ........ ........"},
    // 'P'      'Q'      'R'      'S'      'T'      'U'      'V'      'W'
    {"XXXXX... .XXXX... XXXXX... .XXXX... XXXXXX.. XX..XX.. XX..XX.. XX...XX.",
     "XX..XX.. XX..XX.. XX..XX.. XX..XX.. ..XX.... XX..XX.. XX..XX.. XX...XX.",
     "XX..XX.. XX..XX.. XX..XX.. XX...... ..XX.... XX..XX.. XX..XX.. XX...XX.",
     "XXXXX... XX..XX.. XXXXX... .XXXX... ..XX.... XX..XX.. XX..XX.. XX.X.XX.",
     "XX...... XX.XXX.. XXXX.... ....XX.. ..XX.... XX..XX.. XX..XX.. XXXXXXX.",
     "XX...... .XXXX... XX.XX... XX..XX.. ..XX.... XX..XX.. .XXXX... XXX.XXX.",
     "XX...... ...XXX.. XX..XX.. .XXXX... ..XX.... .XXXX... ..XX.... XX...XX.",
     "........ ........ ........ ........ ........ ........ ........ ........"},
    // 'X'      'Y'      'Z'      '['      '\'      ']'      '^'      '_'
    {"XX..XX.. XX..XX.. XXXXXX.. .XXXX... XX...... .XXXX... ...X.... ........",
     "XX..XX.. XX..XX.. ....XX.. .XX..... .XX..... ...XX... ..XXX... ........",
     ".XXXX... XX..XX.. ...XX... .XX..... ..XX.... ...XX... .XX.XX.. ........",
     "..XX.... .XXXX... ..XX.... .XX..... ...XX... ...XX... XX...XX. ........",
     ".XXXX... ..XX.... .XX..... .XX..... ....XX.. ...XX... ........ ........",
     "XX..XX.. ..XX.... XX...... .XX..... .....XX. ...XX... ........ ........",
     "XX..XX.. ..XX.... XXXXXX.. .XXXX... ......X. .XXXX... ........ ........",
     "........ ........ ........ ........ ........ ........ ........ XXXXXXXX"},
    // '`'      'a'      'b'      'c'      'd'      'e'      'f'      'g'
    {"..XX.... ........ XX...... ........ ....XX.. ........ ..XXX... ........",
     "...XX... ........ XX...... ........ ....XX.. ........ .XX.XX.. ........",
     "....XX.. .XXXX... XXXXX... .XXXX... .XXXXX.. .XXXX... .XX..... .XXXXX..",
     "........ ....XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XXXX.... XX..XX..",
     "........ .XXXXX.. XX..XX.. XX...... XX..XX.. XXXXXX.. .XX..... XX..XX..",
     "........ XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX...... .XX..... .XXXXX..",
     "........ .XXX.XX. XXXXX... .XXXX... .XXXXX.. .XXXX... XXXX.... ....XX..",
     "........ ........ ........ ........ ........ ........ ........ XXXXX..."},
    // 'h'      'i'      'j'      'k'      'l'      'm'      'n'      'o'
    {"XX...... ..XX.... ....XX.. XX...... .XXX.... ........ ........ ........",
     "XX...... ........ ........ XX...... ..XX.... ........ ........ ........",
     "XXXXX... .XXX.... ...XXX.. XX..XX.. ..XX.... XX..XX.. XXXXX... .XXXX...",
     "XX..XX.. ..XX.... ....XX.. XX.XX... ..XX.... XXXXXXX. XX..XX.. XX..XX..",
     "XX..XX.. ..XX.... ....XX.. XXXX.... ..XX.... XX.X.XX. XX..XX.. XX..XX..",
     "XX..XX.. ..XX.... XX..XX.. XX.XX... ..XX.... XX.X.XX. XX..XX.. XX..XX..",
     "XX..XX.. .XXXX... XX..XX.. XX..XX.. .XXXX... XX...XX. XX..XX.. .XXXX...",
     "........ ........ .XXXX... ........ ........ ........ ........ ........"},
    // 'p'      'q'      'r'      's'      't'      'u'      'v'      'w'
    {"........ ........ ........ ........ ..XX.... ........ ........ ........",
     "........ ........ ........ ........ ..XX.... ........ ........ ........",
     "XXXXX... .XXXXX.. XX.XX... .XXXXX.. XXXXXX.. XX..XX.. XX..XX.. XX...XX.",
     "XX..XX.. XX..XX.. XXX.XX.. XX...... ..XX.... XX..XX.. XX..XX.. XX.X.XX.",
     "XX..XX.. XX..XX.. XX...... .XXXX... ..XX.... XX..XX.. XX..XX.. XX.X.XX.",
     "XXXXX... .XXXXX.. XX...... ....XX.. ..XX.XX. XX..XX.. .XXXX... XXXXXXX.",
     "XX...... ....XX.. XX...... XXXXX... ...XXX.. .XXXXX.. ..XX.... .XX.XX..",
     "XX...... ....XX.. ........ ........ ........ ........ ........ ........"},
    // 'x'      'y'      'z'      '{'      '|'      '}'      '~'
    {"........ ........ ........ ...XXX.. ..XX.... XXX..... .XXX.XX.",
     "........ ........ ........ ..XX.... ..XX.... ..XX.... XX.XXX..",
     "XX..XX.. XX..XX.. XXXXXX.. ..XX.... ..XX.... ..XX.... ........",
     ".XXXX... XX..XX.. ...XX... XXX..... ........ ...XXX.. ........",
     "..XX.... XX..XX.. ..XX.... ..XX.... ..XX.... ..XX.... ........",
     ".XXXX... .XXXXX.. .XX..... ..XX.... ..XX.... ..XX.... ........",
     "XX..XX.. ....XX.. XXXXXX.. ...XXX.. ..XX.... XXX..... ........",
     "........ XXXXX... ........ ........ ........ ........ ........"},
}};
// clang-format on

constexpr bool art_is_well_formed() {
  // Works through every row of every band. A band or row left out of the art would be an empty
  // string view, which fails the length test below instead of passing unnoticed.
  for (int b = 0; b < BAND_COUNT; ++b) {
    // Only the last band may be short: for b = 11 this gives 95 - 88 = 7 glyphs, for the bands
    // before it 8.
    const int glyphs = b + 1 < BAND_COUNT ? PER_BAND : GLYPH_COUNT - PER_BAND * b;
    for (std::string_view row : FONT_ART[b]) {
      // Each glyph takes eight characters and one space separates neighbours, with none after the
      // last. A full row is therefore 9 * 8 - 1 = 71 characters long and a row of the last band 9
      // * 7 - 1 = 62. An exact length also guarantees that the builder's indexing stays inside the
      // string.
      if (row.size() != static_cast<std::size_t>(9 * glyphs - 1)) return false;
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Columns 8, 17, 26 and so on are the separators. In a full row the last one is column 62,
        // since 71 would already be past the end.
        const bool gap = i % 9 == 8;
        // A separator must be a space and every other column a pixel mark. Without this a
        // lower-case "x" would go through and be packed as background, because the builder looks
        // for "X" only. The check covers shape, not order: two glyphs swapped within a band still
        // pass.
        if (gap ? row[i] != ' ' : row[i] != '.' && row[i] != 'X') return false;
      }
    }
  }
  return true;
}
// A malformed drawing stops the build here, so no check is needed at run time.
static_assert(art_is_well_formed(), "every font row is eight of '.' or 'X'");

// Unpacks the bands into one flat table indexed by character code minus 32, so that the lookup
// need not know how the art is laid out.
constexpr std::array<Glyph, GLYPH_COUNT> build_font() {
  std::array<Glyph, GLYPH_COUNT> font{};
  for (int c = 0; c < GLYPH_COUNT; ++c) {
    // Quotient and remainder find the glyph in the art. "A" is 65, so c = 33: band 4, second
    // glyph, starting at column 9.
    const Band& band = FONT_ART[c / PER_BAND];
    // The step is 9 rather than 8 because of the separating space.
    const std::size_t column = static_cast<std::size_t>(9 * (c % PER_BAND));
    for (std::size_t r = 0; r < 8; ++r) {
      // Starts as all background, so only the "X" marks have to be added.
      uint8_t bits = 0;
      for (std::size_t x = 0; x < 8; ++x) {
        // The leftmost mark goes to bit 7, the order glyph_row_pixels in the text window reads
        // back with the same shift. The top row of "A", "..XX....", sets bits 5 and 4 and becomes
        // 0x30. The cast is there because the shift and the "or" are done in int.
        if (band[r][column + x] == 'X') bits = static_cast<uint8_t>(bits | (0x80 >> x));
      }
      font[c][r] = bits;
    }
  }
  return font;
}

// Being constexpr, the table is worked out by the compiler and lasts for the whole run, which is
// what lets font_glyph return a reference into it.
constexpr std::array<Glyph, GLYPH_COUNT> FONT = build_font();

}  // namespace

const Glyph& font_glyph(char c) {
  // The cast comes first because char may be signed: a byte such as 0xE9 then counts as 233,
  // giving index 201, rather than as a negative number. Codes below 32 still go negative, a line
  // feed giving 10 - 32 = -22, so the index is a signed int.
  const int index = static_cast<unsigned char>(c) - FIRST_CHAR;
  // Both ends are tested before the table is touched; 127 gives index 95, the first one too high.
  // Callers may pass any char, and since the result is a real glyph with no bits set, drawing it
  // clears the cell like a space does.
  if (index < 0 || index >= GLYPH_COUNT) return FONT[0];  // the blank of the space
  return FONT[static_cast<std::size_t>(index)];
}

}  // namespace kessamoor
