// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "text/screen_text.h"

namespace kessamoor {
namespace {

using testing::cell_bits;
using testing::cell_char;
using testing::pixel_at;
using testing::row_text;

class TextWindow : public ::testing::Test {
 protected:
  TextWindow() {
    g.transcript = [this](std::string_view line) { transcript.emplace_back(line); };
  }
  // Every byte a different-looking pattern of all four colours.
  void fill_screen() {
    // 37 is odd, so the low byte runs through all 256 values before it repeats: 11, 48, 85 and so
    // on, with i = 7 giving 270, stored as 14. A row that was moved or partly overwritten
    // therefore stands out.
    for (std::size_t i = 0; i < g.screen.memory.size(); ++i) {
      g.screen.memory[i] = static_cast<uint8_t>(i * 37 + 11);
    }
  }
  std::vector<std::string> window_rows() const {
    std::vector<std::string> rows;
    for (int r = TEXT_FIRST_ROW; r <= TEXT_LAST_ROW; ++r) rows.push_back(row_text(g.screen, r));
    return rows;
  }
  bool picture_rows_unchanged(const Screen& before) const {
    for (int y = 0; y < 168; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (pixel_at(before, x, y) != pixel_at(g.screen, x, y)) return false;
      }
    }
    return true;
  }

  testing::FakePlatform p;
  Game g{p};
  std::vector<std::string> transcript;
};

TEST(Font, EveryCharacterItDrawsHasItsOwnGlyph) {
  std::set<Glyph> seen;
  for (int c = 0; c < 256; ++c) {
    const Glyph& glyph = font_glyph(static_cast<char>(c));
    const bool blank = glyph == Glyph{};
    if (!font_draws(static_cast<char>(c))) {
      EXPECT_TRUE(blank) << c;
      continue;
    }
    // The space puts the empty glyph in the set, so a second drawn character with no pixels would
    // be a duplicate.
    EXPECT_TRUE(seen.insert(glyph).second) << c << " looks like another character";
    EXPECT_EQ(blank, c == ' ') << c;
  }
  for (int c = 32; c <= 126; ++c) EXPECT_TRUE(font_draws(static_cast<char>(c))) << char(c);
  EXPECT_FALSE(font_draws('\t'));
  EXPECT_FALSE(font_draws(static_cast<char>(0x80)));
}

// The letters French, Spanish and German write, by their Windows-1252 codes.
TEST(Font, DrawsTheLettersOfTheGamesLanguages) {
  const std::string letters =
      "\xE0\xE2\xE7\xE9\xE8\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\xFF\xF1\xDF\xBF\xA1\x9C"
      "\xC0\xC2\xC7\xC9\xC8\xCA\xCB\xCE\xCF\xD4\xD6\xD9\xDB\xDC\x9F\xD1\x8C"
      "\xE1\xED\xF3\xFA\xE4\xC1\xCD\xD3\xDA\xC4";
  for (const char c : letters) EXPECT_TRUE(font_draws(c)) << int(static_cast<unsigned char>(c));
}

TEST_F(TextWindow, ConsoleDrawsWholeCellsAndMovesTheCursor) {
  fill_screen();
  text_cursor(g, 5, 3);
  console_write(g, "Ab\nc");
  bool clean = false;
  EXPECT_EQ(cell_bits(g.screen, 5, 3, &clean), font_glyph('A'));
  EXPECT_TRUE(clean) << "the background of the cell is colour 0";
  EXPECT_EQ(cell_char(g.screen, 6, 3), 'b');
  EXPECT_EQ(cell_char(g.screen, 0, 4), 'c');
  // The pattern left in cell 7 matches no glyph and so reads '?'; a blank there would mean the
  // write ran on.
  EXPECT_EQ(cell_char(g.screen, 7, 3), '?') << "the next cell is left alone";
  EXPECT_EQ(g.cursor_col, 1);
  EXPECT_EQ(g.cursor_row, 4);
}

TEST_F(TextWindow, TextPastTheLastColumnOrRowIsCutOffNotWrapped) {
  fill_screen();
  const Screen before = g.screen;
  say_at(g, 37, 5, "abcdef");
  EXPECT_EQ(cell_char(g.screen, 37, 5), 'a');
  EXPECT_EQ(cell_char(g.screen, 39, 5), 'c');
  EXPECT_EQ(std::vector<std::string>{"@37,5 abc"}, transcript);

  // Everything outside the three cells is as it was.
  Screen expected = g.screen;
  // Puts the old bytes of the three cells back into a copy of the new screen, which must then
  // equal the old one. A cell is 8 pixels wide at 4 pixels a byte, so each of its lines is two
  // bytes; pixel_offset is asked line by line, so the lines need not be neighbours in memory.
  for (int col = 37; col < 40; ++col) {
    for (int r = 0; r < 8; ++r) {
      const int at = pixel_offset(col * 8, 5 * 8 + r);
      expected.memory[at] = before.memory[at];
      expected.memory[at + 1] = before.memory[at + 1];
    }
  }
  EXPECT_EQ(expected.memory, before.memory);

  const Screen after_first = g.screen;
  // Row 25 is one past the last row, and three letters from column -3 take columns -3 to -1, so
  // neither write may reach a visible cell.
  text_cursor(g, 0, 25);
  console_write(g, "below the grid");
  text_cursor(g, -3, 0);
  console_write(g, "xyz");
  EXPECT_EQ(g.screen.memory, after_first.memory);

  // A say line longer than the window keeps to row 24.
  say(g, "%s", std::string(45, 'w').c_str());
  EXPECT_EQ(row_text(g.screen, 24), std::string(40, 'w'));
  EXPECT_TRUE(picture_rows_unchanged(after_first));
}

TEST_F(TextWindow, SayWritesOneWindowLinePerLineOfTheMessage) {
  say(g, "first\nsecond %d", 2);
  EXPECT_EQ(window_rows(), (std::vector<std::string>{"", "", "first", "second 2"}));
  say(g, "\nNirra cannot get any closer to the fox.");
  EXPECT_EQ(window_rows(), (std::vector<std::string>{"first", "second 2", "",
                                                     "Nirra cannot get any closer to the fox."}));
  // An empty message still makes a line: the window scrolls and its bottom row stays blank.
  say(g, "%s", "");
  EXPECT_EQ(window_rows()[3], "");
  EXPECT_EQ(transcript, (std::vector<std::string>{"first", "second 2", "",
                                                  "Nirra cannot get any closer to the fox.", ""}));
  EXPECT_EQ(g.cursor_row, 24);
  EXPECT_EQ(g.cursor_col, 0);
}

TEST_F(TextWindow, FiveLinesLeaveTheLastFourAndThePictureAlone) {
  fill_screen();
  const Screen before = g.screen;
  for (int i = 1; i <= 5; ++i) say(g, "line %d", i);
  EXPECT_EQ(window_rows(), (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5"}));
  EXPECT_TRUE(picture_rows_unchanged(before));
  EXPECT_EQ(g.cursor_col, 6);
}

TEST_F(TextWindow, ScrollMovesPixelRowsUpAndBlanksTheBottomRow) {
  fill_screen();
  const Screen before = g.screen;
  text_scroll(g);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t want = y < 168   ? pixel_at(before, x, y)
                           : y < 192 ? pixel_at(before, x, y + 8)
                                     : 0;
      ASSERT_EQ(pixel_at(g.screen, x, y), want) << x << "," << y;
    }
  }
  // Away from 0,24, so that text_clear has to move the cursor itself.
  text_cursor(g, 7, 3);
  text_clear(g);
  for (int y = 168; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel_at(g.screen, x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(g.cursor_col, 0);
  EXPECT_EQ(g.cursor_row, 24);
  EXPECT_TRUE(picture_rows_unchanged(before));
}

TEST_F(TextWindow, SayIsCutSafelyAtItsBuffer) {
  const std::string a(39, 'a');
  say(g, "%s\n%s\n%s\n%s\n%s", a.c_str(), a.c_str(), a.c_str(), a.c_str(),
      std::string(100, 'b').c_str());
  // 200 bytes with the terminating zero, room for four whole rows: four rows of 39
  // letters and their line feeds, then 39 more.
  EXPECT_EQ(transcript, (std::vector<std::string>{a, a, a, a, std::string(39, 'b')}));
  transcript.clear();
  // Here the 40 columns of the row make the cut; the 39 b's above are one short of that, so there
  // it was the buffer.
  say_at(g, 0, 0, "%s", std::string(100, 'c').c_str());
  EXPECT_EQ(transcript, (std::vector<std::string>{"@0,0 " + std::string(40, 'c')}));
}

TEST_F(TextWindow, PositionedTextGoesToTheTranscriptWithItsCell) {
  say_at(g, 16, 11, "The End");
  // The second line starts at column 0, not under the first, hence @0,4.
  say_at(g, 2, 3, "one\ntwo");
  say_at(g, 0, 24, "in the window");
  text_cursor(g, 4, 8);
  console_write(g, "hint\n  more");
  // Row 22 lies in the window, where console text is not reported; say_at had its line in row 24
  // reported all the same.
  text_cursor(g, 0, 22);
  console_write(g, "not listed");
  EXPECT_EQ(transcript,
            (std::vector<std::string>{"@16,11 The End", "@2,3 one", "@0,4 two",
                                      "@0,24 in the window", "@4,8 hint", "@0,9   more"}));
  EXPECT_EQ(row_text(g.screen, 11), "                The End");
  EXPECT_EQ(row_text(g.screen, 4), "two");
}

TEST_F(TextWindow, ListLinesStayUnderFortyCharacters) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::string> lines;
  };
  // 30 and 9 characters share a line of 39; 30 and 10 would make 40 and go on two lines. The last
  // case joins entries of 9, 10 and 7 characters into 26.
  const Case cases[] = {
      {{std::string(30, 'a'), std::string(12, 'b')}, {std::string(30, 'a'), std::string(12, 'b')}},
      {{std::string(30, 'a'), std::string(9, 'b')}, {std::string(30, 'a') + std::string(9, 'b')}},
      {{std::string(30, 'a'), std::string(10, 'b')}, {std::string(30, 'a'), std::string(10, 'b')}},
      {{" 3 apples", " 1 hatchet", " 2 logs"}, {" 3 apples 1 hatchet 2 logs"}},
  };
  for (const Case& c : cases) {
    transcript.clear();
    list_clear(g);
    std::vector<std::string> shown_before_flush;
    for (const std::string& e : c.entries) list_add(g, "%s", e.c_str());
    // An entry that does not fit sends the line before it out, so all but the last line are
    // reported by now.
    shown_before_flush = transcript;
    list_flush(g);
    EXPECT_EQ(transcript, c.lines);
    EXPECT_EQ(shown_before_flush.size(), c.lines.size() - 1) << "the last line waits for the flush";
    EXPECT_EQ(g.list_line[0], '\0');
  }
}

TEST_F(TextWindow, ListLineFormatsItsEntries) {
  list_clear(g);
  list_add(g, " %d %s", 4, "logs");
  list_add(g, " %d %s", 1, "slingshot");
  list_flush(g);
  EXPECT_EQ(transcript, std::vector<std::string>{" 4 logs 1 slingshot"});
  EXPECT_EQ(row_text(g.screen, 24), " 4 logs 1 slingshot");
}

TEST_F(TextWindow, ForgetKeysDropsThePushedBackKeyAndTheRing) {
  keyboard_install(g.keyboard);
  g.key_pushed_back = 1;
  g.pushed_back_key = 'u';
  // type_scan sends a press and a release of Ctrl; the interrupt after it is a press alone. No
  // release follows, so it is forget_keys that has to bring the modifiers to 0.
  p.type_scan(0x1D);
  keyboard_interrupt(g.keyboard, 0x1D);  // Ctrl held
  keyboard_read_scan(g.keyboard);
  forget_keys(g);
  EXPECT_EQ(g.key_pushed_back, 0);
  EXPECT_EQ(keyboard_read_scan(g.keyboard), KEY_NONE);
  EXPECT_EQ(keyboard_modifiers(g.keyboard), 0);
}

}  // namespace
}  // namespace kessamoor
