// SPDX-License-Identifier: GPL-3.0-or-later
// The port's settings that a player expects to find as they left them: the window's
// size, full screen and shape, the sound's volume and mute, and reading aloud. Kept
// as a small ini file of name=value lines; this is its text, not where it lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kessamoor {

struct PortSettings {
  int scale = 0;  // 0: the largest whole multiple that fits the screen
  bool fullscreen = false;
  bool aspect = true;  // 4:3, else square pixels
  int volume = 100;    // 0 to 100
  bool mute = false;
  bool read_aloud = false;
  // language=: the game's language (en, fr, es, de); empty to follow the locale.
  std::string language;
  bool operator==(const PortSettings&) const = default;
};

struct ParsedSettings {
  PortSettings settings;  // the defaults when the text is damaged
  std::string error;      // "line N: what is wrong", empty when the text was good
};

// Blank lines, '#' and ';' comments and [section] lines are skipped, and so are
// names this version does not know (a later one may have written them). A line
// that is not name=value, or a value out of its range, damages the whole file.
ParsedSettings parse_settings(std::string_view text);
std::string settings_text(const PortSettings& s);

// One setting the player changed in play, to be remembered: on and off are 1 and 0.
enum class Setting : uint8_t { SCALE, FULLSCREEN, ASPECT, VOLUME, MUTE, READ_ALOUD };
void change_setting(PortSettings& s, Setting which, int value);

}  // namespace kessamoor
