// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's text: what it reads, what damages it, and what it writes.
#include "platform/host/keep/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace kessamoor {
namespace {

// Round-trips settings through settings_text and parse_settings as strings, then feeds the parser
// hand-written text. The parser hands back settings and an error together, and an empty error
// means the text was accepted. Unknown names are passed over, while a malformed line or bad value
// is an error.
TEST(Settings, ReadsWhatItWritesAndSkipsWhatItNeedNotKnow) {
  const PortSettings s{.scale = 4,
                       .fullscreen = true,
                       .aspect = false,
                       .volume = 35,
                       .mute = true,
                       .read_aloud = true,
                       .language = "fr"};
  ParsedSettings back = parse_settings(settings_text(s));
  EXPECT_EQ(back.error, "");
  EXPECT_TRUE(back.settings == s);
  EXPECT_TRUE(parse_settings(settings_text(PortSettings{})).settings == PortSettings{});

  // A hand-edited file: a section, comments, blanks around names, a name from a
  // later version, Windows line ends.
  back = parse_settings(
      "[kessamoor]\r\n; by hand\r\n  volume = 60 \r\n\r\n# x\nwindow-colour=blue\nmute=yes\n");
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.settings.volume, 60);
  // "yes" turns mute on too, though the error for a bad value names just on and off.
  EXPECT_TRUE(back.settings.mute);
  // No line gave a scale, so it keeps its default of 0, a number that "scale=0" may not set.
  EXPECT_EQ(back.settings.scale, 0);
}

TEST(Settings, ADamagedFileGivesTheLineAndTheDefaults) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines count from 1, and a last line without a newline is still checked.
  const Case cases[] = {
      {"volume=60\nmute\n", "line 2: not name=value"},
      {"volume=101\n", "line 1: volume needs a whole number from 0 to 100"},
      {"volume=-1\n", "line 1: volume needs a whole number from 0 to 100"},
      {"scale=0\n", "line 1: scale needs fit or a whole number from 1 to 32"},
      {"scale=3x\n", "line 1: scale needs fit or a whole number from 1 to 32"},
      {"mute=maybe\n", "line 1: mute needs on or off"},
      {"language=it\n", "line 1: language needs en, fr, es or de"},
      {"volume=60\n\x01\x02garbage", "line 2: not name=value"},
  };
  for (const Case& c : cases) {
    ParsedSettings r = parse_settings(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    // One bad line discards the good ones: volume=60 before "mute" does not survive.
    EXPECT_TRUE(r.settings == PortSettings{}) << c.text;
  }
}

}  // namespace
}  // namespace kessamoor
