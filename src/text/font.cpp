// SPDX-License-Identifier: GPL-3.0-or-later
// The console's font, drawn here as text: one band of up to eight glyphs per
// block, characters 32..126 in order and then the Western European letters, "X" a pixel in the text
// colour, "." the background. Capitals and digits stand on seven rows with two-pixel strokes so
// they read well at CGA size; the eighth row is for descenders and the gap between lines.
#include "text/font.h"

#include <string_view>

namespace kessamoor {

namespace {

// FONT_ART is indexed by the code less this, so the first glyph of its first band has to be the
// space.
constexpr int FIRST_CHAR = 32;
// Codes 32 to 126 inclusive: 126 - 32 + 1 = 95. A glyph added at the end needs this raised too, or
// the last band fails its length check.
constexpr int GLYPH_COUNT = 95;
constexpr int PER_BAND = 8;
// Rounded up so that a part-filled last band counts: (95 + 7) / 8 = 12, eleven full bands and one
// of seven glyphs.
constexpr int BAND_COUNT = (GLYPH_COUNT + PER_BAND - 1) / PER_BAND;
// Has to match the bands listed in HIGH_ART: more than this do not compile, and fewer leave a band
// of empty rows, which fails the check below.
constexpr int HIGH_BAND_COUNT = 7;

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

// The letters French, Spanish and German need beyond ASCII, by their Windows-1252
// codes, in the same style: accents over small letters sit in the two rows above
// them; over a capital, whose body gives up a row (or two, under the flat marks),
// in the top row.
struct HighBand {
  // A band with fewer letters lists only their codes and the language sets the rest to 0: the last
  // band gives five, so slots 5 to 7 are 0. Zero can end the list because no letter here has code
  // 0.
  std::array<uint8_t, PER_BAND> codes;  // 0 past the band's last glyph
  // Slot n of every row is drawn for codes[n], so a letter added, removed or moved here needs the
  // same change in codes.
  Band art;
};
// Unlike the glyphs of FONT_ART, which take their codes from their place, these letters may stand
// in any order, since build_font files each under the code listed for it.
constexpr std::array<HighBand, HIGH_BAND_COUNT> HIGH_ART = {{
    // Œ        œ        Ÿ        ¡        «        »        ¿        À
    {{0x8C, 0x9C, 0x9F, 0xA1, 0xAB, 0xBB, 0xBF, 0xC0},
     {".XXXXXX. ........ XX..XX.. ...XX... ........ ........ ..XX.... .XX.....",
      "X..X.... ........ ........ ........ ..X..X.. X..X.... ........ .XXXX...",
      "X..X.... .XX.XX.. XX..XX.. ...XX... .X..X... .X..X... ..XX.... XX..XX..",
      "X..XXXX. X..X..X. XX..XX.. ...XX... X..X.... ..X..X.. .XX..... XX..XX..",
      "X..X.... X..XXXX. .XXXX... ...XX... .X..X... .X..X... XX...... XXXXXX..",
      "X..X.... X..X.... ..XX.... ...XX... ..X..X.. X..X.... XX..XX.. XX..XX..",
      ".XXXXXX. .XX.XXX. ..XX.... ...XX... ........ ........ .XXXX... XX..XX..",
      "........ ........ ........ ........ ........ ........ ........ ........"}},
    // Á        Â        Ä        Ç        È        É        Ê        Ë
    {{0xC1, 0xC2, 0xC4, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB},
     {"....XX.. .XXXX... XX..XX.. .XXXX... .XX..... ....XX.. .XXXX... XX..XX..",
      ".XXXX... ........ ........ XX..XX.. XXXXXX.. XXXXXX.. ........ ........",
      "XX..XX.. .XXXX... .XXXX... XX...... XX...... XX...... XXXXXX.. XXXXXX..",
      "XX..XX.. XX..XX.. XX..XX.. XX...... XXXXX... XXXXX... XX...... XX......",
      "XXXXXX.. XXXXXX.. XXXXXX.. XX...... XX...... XX...... XXXXX... XXXXX...",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX...... XX...... XX...... XX......",
      "XX..XX.. XX..XX.. XX..XX.. .XXXX... XXXXXX.. XXXXXX.. XXXXXX.. XXXXXX..",
      "........ ........ ........ ..XX.... ........ ........ ........ ........"}},
    // Ì        Í        Î        Ï        Ñ        Ò        Ó        Ô
    {{0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD2, 0xD3, 0xD4},
     {".XX..... ....XX.. .XXXX... XX..XX.. .XXXXX.. .XX..... ....XX.. .XXXX...",
      ".XXXX... .XXXX... ........ ........ ........ .XXXX... .XXXX... ........",
      "..XX.... ..XX.... .XXXX... .XXXX... XX...XX. XX..XX.. XX..XX.. .XXXX...",
      "..XX.... ..XX.... ..XX.... ..XX.... XXXX.XX. XX..XX.. XX..XX.. XX..XX..",
      "..XX.... ..XX.... ..XX.... ..XX.... XX.XXXX. XX..XX.. XX..XX.. XX..XX..",
      "..XX.... ..XX.... ..XX.... ..XX.... XX..XXX. XX..XX.. XX..XX.. XX..XX..",
      ".XXXX... .XXXX... .XXXX... .XXXX... XX...XX. .XXXX... .XXXX... .XXXX...",
      "........ ........ ........ ........ ........ ........ ........ ........"}},
    // Ö        Ù        Ú        Û        Ü        ß        à        á
    {{0xD6, 0xD9, 0xDA, 0xDB, 0xDC, 0xDF, 0xE0, 0xE1},
     {"XX..XX.. .XX..... ....XX.. .XXXX... XX..XX.. .XXXX... .XX..... ....XX..",
      ".XXXX... XX..XX.. XX..XX.. ........ ........ XX..XX.. ........ ........",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. .XXXX... .XXXX...",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX.XX... ....XX.. ....XX..",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. .XXXXX.. .XXXXX..",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      ".XXXX... .XXXX... .XXXX... .XXXX... .XXXX... XX.XX... .XXX.XX. .XXX.XX.",
      "........ ........ ........ ........ ........ XX...... ........ ........"}},
    // â        ä        ç        è        é        ê        ë        ì
    {{0xE2, 0xE4, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC},
     {"..XX.... XX..XX.. ........ .XX..... ....XX.. ..XX.... XX..XX.. .XX.....",
      ".X..X... ........ ........ ........ ........ .X..X... ........ ........",
      ".XXXX... .XXXX... .XXXX... .XXXX... .XXXX... .XXXX... .XXXX... .XXX....",
      "....XX.. ....XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX.. ..XX....",
      ".XXXXX.. .XXXXX.. XX...... XXXXXX.. XXXXXX.. XXXXXX.. XXXXXX.. ..XX....",
      "XX..XX.. XX..XX.. XX..XX.. XX...... XX...... XX...... XX...... ..XX....",
      ".XXX.XX. .XXX.XX. .XXXX... .XXXX... .XXXX... .XXXX... .XXXX... .XXXX...",
      "........ ........ ..XX.... ........ ........ ........ ........ ........"}},
    // í        î        ï        ñ        ò        ó        ô        ö
    {{0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF6},
     {"....XX.. ..XX.... XX..XX.. .XX.X... .XX..... ....XX.. ..XX.... XX..XX..",
      "........ .X..X... ........ X..X.... ........ ........ .X..X... ........",
      ".XXX.... .XXX.... .XXX.... XXXXX... .XXXX... .XXXX... .XXXX... .XXXX...",
      "..XX.... ..XX.... ..XX.... XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      "..XX.... ..XX.... ..XX.... XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      "..XX.... ..XX.... ..XX.... XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      ".XXXX... .XXXX... .XXXX... XX..XX.. .XXXX... .XXXX... .XXXX... .XXXX...",
      "........ ........ ........ ........ ........ ........ ........ ........"}},
    // ù        ú        û        ü        ÿ
    {{0xF9, 0xFA, 0xFB, 0xFC, 0xFF},
     {".XX..... ....XX.. ..XX.... XX..XX.. XX..XX..",
      "........ ........ .X..X... ........ ........",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. XX..XX..",
      "XX..XX.. XX..XX.. XX..XX.. XX..XX.. .XXXXX..",
      ".XXXXX.. .XXXXX.. .XXXXX.. .XXXXX.. ....XX..",
      "........ ........ ........ ........ XXXXX..."}},
}};
// clang-format on

constexpr bool band_is_well_formed(const Band& band, int glyphs) {
  // Band is a fixed array of eight, so a row left out of the art is still visited here as an empty
  // string and fails on its length.
  for (std::string_view row : band) {
    // Each glyph is eight pixels wide with one space between neighbours: eight glyphs make 9 * 8 -
    // 1 = 71 characters, seven 62 and five 44. With no glyphs the -1 becomes the largest
    // std::size_t, which no row matches, so an empty band is refused as well.
    if (row.size() != static_cast<std::size_t>(9 * glyphs - 1)) return false;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Columns 8, 17, 26 and so on are the gaps between glyphs.
      const bool gap = i % 9 == 8;
      // The conditional binds loosest, so a gap is tested for the space alone and a pixel column
      // for both marks. If one glyph is a pixel short and the next one too long, the row's length
      // is right, but a space falls in a pixel column and the row is refused here.
      if (gap ? row[i] != ' ' : row[i] != '.' && row[i] != 'X') return false;
    }
  }
  return true;
}

// Counts the codes before the first 0, so a band has to fill its slots from the left; a 0 in the
// middle would hide the codes after it. The bound on n is tested first, because a full band has no
// 0 to stop at and codes[8] would be read.
constexpr int high_glyphs(const HighBand& band) {
  int n = 0;
  while (n < PER_BAND && band.codes[static_cast<std::size_t>(n)] != 0) ++n;
  return n;
}

// Runs while compiling, as the condition of the static_assert, so malformed art stops the build.
constexpr bool art_is_well_formed() {
  for (int b = 0; b < BAND_COUNT; ++b) {
    // Every band but the last is full; the last holds what is left, 95 - 8 * 11 = 7 glyphs.
    const int glyphs = b + 1 < BAND_COUNT ? PER_BAND : GLYPH_COUNT - PER_BAND * b;
    if (!band_is_well_formed(FONT_ART[b], glyphs)) return false;
  }
  // The expected width comes from the band's own codes, so a code without art, or art without a
  // code, makes the lengths disagree: five codes ask for rows of 44 characters, six for 53.
  for (const HighBand& band : HIGH_ART)
    if (!band_is_well_formed(band.art, high_glyphs(band))) return false;
  return true;
}
// glyph_from reads the art by position with no checks of its own, so it relies on this having
// passed.
static_assert(art_is_well_formed(), "every font row is eight of '.' or 'X'");

// Packs one glyph of a band into eight bytes. The slot counts from 0 at the left and has to be
// below the number of glyphs in the band's rows, or the reads run past the end of the row.
constexpr Glyph glyph_from(const Band& band, int slot) {
  Glyph glyph{};
  // Nine columns a slot, eight of pixels and the gap: slot 0 starts at column 0, slot 1 at 9, slot
  // 7 at 63.
  const auto column = static_cast<std::size_t>(9 * slot);
  for (std::size_t r = 0; r < 8; ++r) {
    uint8_t bits = 0;
    for (std::size_t x = 0; x < 8; ++x) {
      // Column 0 sets bit 7, as Glyph requires, and column 7 sets bit 0. The top row of 'A',
      // "..XX....", sets 0x20 and 0x10 and gives 0x30. The | works in int, hence the cast back.
      if (band[r][column + x] == 'X') bits = static_cast<uint8_t>(bits | (0x80 >> x));
    }
    glyph[r] = bits;
  }
  return glyph;
}

// Every byte's glyph, and whether the font draws it: a byte it lacks is a blank.
struct Font {
  // The braces start every glyph as eight zero rows, so a code that build_font does not fill is
  // already a blank.
  std::array<Glyph, 256> glyphs{};
  // Kept apart from the glyphs because a blank one does not tell the cases apart: the space has no
  // pixels either, yet counts as drawn.
  std::array<bool, 256> drawn{};
};

// Turns both tables of art into one indexed by byte. HIGH_ART goes in second, so a code listed
// there that was already filled would replace the earlier glyph.
constexpr Font build_font() {
  Font font{};
  for (int c = 0; c < GLYPH_COUNT; ++c) {
    const auto code = static_cast<std::size_t>(FIRST_CHAR + c);
    // For 'A', code 65, c is 33: band 33 / 8 = 4, slot 33 % 8 = 1, the one after '@'. The last,
    // '~', has c = 94: band 11, slot 6.
    font.glyphs[code] = glyph_from(FONT_ART[c / PER_BAND], c % PER_BAND);
    font.drawn[code] = true;
  }
  for (const HighBand& band : HIGH_ART) {
    // Stops at the last letter listed. Going on to the zeros would read past the end of the rows
    // and file the result under code 0.
    for (int slot = 0; slot < high_glyphs(band); ++slot) {
      const uint8_t code = band.codes[static_cast<std::size_t>(slot)];
      // The small e with an acute accent, 0xE9, is slot 4 of the fifth band: its top row
      // "....XX.." becomes 0x0C, stored at index 233.
      font.glyphs[code] = glyph_from(band.art, slot);
      font.drawn[code] = true;
    }
  }
  return font;
}

// The compiler does the whole conversion, so the table is ready before any code runs, the
// initialisers of globals included.
constexpr Font FONT = build_font();

}  // namespace

// The cast matters where char is signed: 0xE9 would be -23 and index far outside the table, while
// as an unsigned char it is 233. With 256 entries no range check is needed. The reference is to
// the constant table and stays valid for the whole run.
const Glyph& font_glyph(char c) { return FONT.glyphs[static_cast<unsigned char>(c)]; }

// False for the control codes, 127 and the bytes from 0x80 up that HIGH_ART does not list.
bool font_draws(char c) { return FONT.drawn[static_cast<unsigned char>(c)]; }

}  // namespace kessamoor
