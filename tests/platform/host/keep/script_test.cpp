// SPDX-License-Identifier: GPL-3.0-or-later
// Reading scripts: what each kind of line types, and the line-numbered errors.
#include "platform/host/keep/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kessamoor {
namespace {

using Codes = std::vector<uint8_t>;

// All the codes a script puts into the ring, in order.
Codes all_codes(const Script& s) {
  Codes codes;
  for (const ScriptStep& step : s.steps)
    codes.insert(codes.end(), step.codes.begin(), step.codes.end());
  return codes;
}

// Codes come as press, then release, which is the press code with its top bit set: a is 0x1E and
// then 0x1E | 0x80 = 0x9E. A modifier encloses the key, so A is 0x2A, 0x1E, 0x9E, 0xAA.
struct GoodLine {
  const char* line;
  Codes codes;
};

TEST(Script, EachLineTypesItsKeys) {
  const GoodLine cases[] = {
      {"keys ab", {0x1E, 0x9E, 0x30, 0xB0}},
      {"keys A", {0x2A, 0x1E, 0x9E, 0xAA}},  // capitals with Shift
      {"keys 1!", {0x02, 0x82, 0x2A, 0x02, 0x82, 0xAA}},
      {"keys a b", {0x1E, 0x9E, 0x39, 0xB9, 0x30, 0xB0}},
      {"keys ;'`,./\\-=[]", {0x27, 0xA7, 0x28, 0xA8, 0x29, 0xA9, 0x33, 0xB3, 0x34, 0xB4, 0x35,
                             0xB5, 0x2B, 0xAB, 0x0C, 0x8C, 0x0D, 0x8D, 0x1A, 0x9A, 0x1B, 0x9B}},
      {"enter", {0x1C, 0x9C}},
      {"backspace", {0x0E, 0x8E}},
      {"esc", {0x01, 0x81}},
      {"tab", {0x0F, 0x8F}},
      {"space", {0x39, 0xB9}},
      {"key q", {0x10, 0x90}},
      {"key 0", {0x0B, 0x8B}},
      {"key f1", {0x3B, 0xBB}},
      {"key f10", {0x44, 0xC4}},
      {"key up", {0x48, 0xC8}},
      {"key down", {0x50, 0xD0}},
      {"key left", {0x4B, 0xCB}},
      {"key right", {0x4D, 0xCD}},
      {"key kp7", {0x47, 0xC7}},
      {"key kp_minus", {0x4A, 0xCA}},
      {"key kp_plus", {0x4E, 0xCE}},
      {"key capslock", {0x3A, 0xBA}},
      {"key numlock", {0x45, 0xC5}},
      {"key scrolllock", {0x46, 0xC6}},
      {"key shift+prtsc", {0x2A, 0x37, 0xB7, 0xAA}},
      // Modifiers go down in a fixed order and come up in the reverse one.
      {"key ctrl+alt+kp_del", {0x1D, 0x38, 0x53, 0xD3, 0xB8, 0x9D}},
      {"key alt+ctrl+kp_del", {0x1D, 0x38, 0x53, 0xD3, 0xB8, 0x9D}},
      {"burst hi", {0x23, 0xA3, 0x17, 0x97}},
      {"keys yes   # trailing comment and blanks", {0x15, 0x95, 0x12, 0x92, 0x1F, 0x9F}},
      {"  enter  ", {0x1C, 0x9C}},
      {"wait 5", {}},
      {"at 100", {}},
      {"# only a comment", {}},
      {"", {}},
  };
  for (const GoodLine& c : cases) {
    Script s = parse_script(c.line, "t.script");
    // Checked apart from the codes, because a line that failed to parse has no steps and would
    // otherwise pass for the cases that type nothing.
    EXPECT_TRUE(s.ok()) << c.line << ": " << s.error;
    EXPECT_EQ(all_codes(s), c.codes) << c.line;
  }
}

TEST(Script, KeysTypesOneKeyAtATimeAndBurstAllAtOnce) {
  Script s = parse_script("keys abc\nburst abc\nwait 7\nat 99\n", "t");
  ASSERT_TRUE(s.ok()) << s.error;
  // Three steps for keys abc, one for the whole burst, and one each for wait and at.
  ASSERT_EQ(s.steps.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.steps[i].kind, ScriptStep::KEY);
    EXPECT_EQ(s.steps[i].codes.size(), 2u);
    EXPECT_EQ(s.steps[i].line, 1);
  }
  EXPECT_EQ(s.steps[3].kind, ScriptStep::BURST);
  // Three keys with a press and a release each, all in a single step.
  EXPECT_EQ(s.steps[3].codes.size(), 6u);
  EXPECT_EQ(s.steps[4].kind, ScriptStep::WAIT);
  // Both wait and at use ticks, so the kind must be read with it: for wait it is a length of time,
  // for at a moment on the clock.
  EXPECT_EQ(s.steps[4].ticks, 7u);
  EXPECT_EQ(s.steps[5].kind, ScriptStep::AT);
  EXPECT_EQ(s.steps[5].ticks, 99u);
  EXPECT_EQ(s.steps[5].line, 4);
}

struct BadLine {
  const char* script;
  const char* error;
};

// Text is taken byte by byte, so é is refused at its first byte, 0xC3 or 195. A modifier counts
// once, so in ctrl+ctrl+a the rest, ctrl+a, is looked up as a key name and not found. A backslash
// is escaped too, as \x5c, so that shown text cannot be mistaken for an escape. Long words are cut
// after 40 characters.
TEST(Script, BadLinesAreNamedByFileAndLine) {
  const BadLine cases[] = {
      {"jump", "s.script:1: unknown command 'jump'"},
      {"keys a\n\n  Keys b", "s.script:3: unknown command 'Keys'"},
      {"keys", "s.script:1: keys needs the text to type"},
      {"keys   # nothing", "s.script:1: keys needs the text to type"},
      {"burst", "s.script:1: burst needs the text to type"},
      {"keys caf\xc3\xa9", "s.script:1: no key types the character with code 195"},
      {"keys a\tb", "s.script:1: no key types the character with code 9"},
      {"key", "s.script:1: key needs a key name"},
      {"key F1", "s.script:1: unknown key name 'F1'"},
      {"key f11", "s.script:1: unknown key name 'f11'"},
      {"key kp10", "s.script:1: unknown key name 'kp10'"},
      {"key ctrl+", "s.script:1: unknown key name ''"},
      {"key ctrl+ctrl+a", "s.script:1: unknown key name 'ctrl+a'"},
      {"key meta+a", "s.script:1: unknown key name 'meta+a'"},
      {"key ab", "s.script:1: unknown key name 'ab'"},
      {"enter now", "s.script:1: enter takes nothing after it"},
      {"wait", "s.script:1: wait needs a number of ticks, not ''"},
      {"wait -3", "s.script:1: wait needs a number of ticks, not '-3'"},
      {"wait 1.5", "s.script:1: wait needs a number of ticks, not '1.5'"},
      {"wait 99999999999", "s.script:1: wait needs a number of ticks, not '99999999999'"},
      {"at soon", "s.script:1: at needs a number of ticks, not 'soon'"},
      // What the script says is shown escaped, never raw on a terminal, and cut.
      {"\x1b[2J\x1b]0;owned\x07", "s.script:1: unknown command '\\x1b[2J\\x1b]0;owned\\x07'"},
      {"key \xc2\x9b"
       "31m",
       "s.script:1: unknown key name '\\xc2\\x9b31m'"},
      {"wait 1\x08\x08", "s.script:1: wait needs a number of ticks, not '1\\x08\\x08'"},
      {"C:\\dir", "s.script:1: unknown command 'C:\\x5cdir'"},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
       "s.script:1: unknown command 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn...'"},
      {"keys a\nlanguage fr", "s.script:2: language comes before the first key"},
      {"language", "s.script:1: language takes a language's code: en, fr, es or de"},
      {"language fr_FR.UTF-8", "s.script:1: language takes a language's code: en, fr, es or de"},
      // A byte-order mark counts only at the very start.
      {"keys a\n\xef\xbb\xbfkeys b", "s.script:2: unknown command '\\xef\\xbb\\xbfkeys'"},
  };
  for (const BadLine& c : cases) {
    Script s = parse_script(c.script, "s.script");
    EXPECT_EQ(s.error, c.error) << c.script;
    EXPECT_TRUE(s.steps.empty());
  }
}

// The language a game was played in heads its record and makes no step.
TEST(Script, TheLanguageLineHeadsTheScript) {
  const std::string text = "# kessamoor: the game in progress\n\nlanguage fr  # French\nkeys o\n";
  EXPECT_EQ(script_language(text), "fr");
  const Script s = parse_script(text, "s.script");
  EXPECT_EQ(s.error, "");
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].line, 4);
  // Once a key line has come, a language line is no longer looked for; parse_script reports the
  // same order as an error.
  EXPECT_EQ(script_language("keys o\nlanguage fr\n"), "");
  EXPECT_EQ(script_language("keys a\n"), "");
  EXPECT_EQ(script_language(""), "");
}

TEST(Script, ByteOrderMarkAtTheStartIsPassedOver) {
  // The k after \xbf ends the escape, as it is no hexadecimal digit; a letter from a to f there
  // would be read as part of it.
  Script s = parse_script("\xef\xbb\xbfkeys a\n", "t");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(all_codes(s), (Codes{0x1E, 0x9E}));
}

TEST(Script, WindowsLineEndsAreBlanks) {
  // If the carriage return were taken as text, keys would refuse it as a character no key types,
  // and enter would complain of something after it.
  Script s = parse_script("keys a\r\nenter\r\n", "t");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(all_codes(s), (Codes{0x1E, 0x9E, 0x1C, 0x9C}));
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

// A recording writes each key as a script line; reading that line back must type
// the same stroke.
TEST(Script, RecordedKeyLinesTypeTheSameStroke) {
  // Goes through all codes from 0x01 to 0x53 with all eight sets of modifiers, 83 * 8 = 664
  // strokes in all.
  for (int scan = 0x01; scan <= 0x53; ++scan) {
    for (int mods = 0; mods < 8; ++mods) {
      // Each bit of mods is one modifier, so 5 is Ctrl with Shift and 0 is the bare key.
      const bool ctrl = mods & 1, alt = mods & 2, shift = mods & 4;
      const auto s = static_cast<uint8_t>(scan);
      std::string line = script_line_for_key(s, ctrl, alt, shift);
      // These are the codes of Ctrl, the two Shifts and Alt, which a script names only together
      // with another key.
      if (scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38) {
        EXPECT_TRUE(line.empty() || line.starts_with("keys ")) << line;  // modifiers alone
        continue;
      }
      ASSERT_FALSE(line.empty()) << "scan " << scan;
      Script back = parse_script(line, "r");
      ASSERT_TRUE(back.ok()) << line << ": " << back.error;
      // One stroke must come back as one step, since a recording puts each stroke on a line of its
      // own.
      ASSERT_EQ(back.steps.size(), 1u) << line;
      // Punctuation keeps Shift only.
      bool punctuation = line.starts_with("keys ");
      // A keys line holds only the character, with no place for Ctrl or Alt, so those two are left
      // out of the expected stroke. Shift survives because it changes the character: with the key
      // 0x27 it gives keys : in place of keys ;.
      EXPECT_EQ(back.steps[0].codes,
                key_stroke(s, ctrl && !punctuation, alt && !punctuation, shift))
          << line;
    }
  }
  // Fixed examples beside the loop: the loop would still pass if writer and reader agreed on a
  // wrong spelling, and these lines pin the text itself.
  EXPECT_EQ(script_line_for_key(0x53, true, true, false), "key ctrl+alt+kp_del");
  EXPECT_EQ(script_line_for_key(0x1E, false, false, true), "key shift+a");
  EXPECT_EQ(script_line_for_key(0x27, false, false, true), "keys :");
}

}  // namespace
}  // namespace kessamoor
