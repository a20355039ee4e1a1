// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of keys for headless runs: one command a line, '#' starts a comment.
//   keys TEXT   burst TEXT   enter backspace esc tab space
//   key [ctrl+][alt+][shift+]NAME   wait N   at T
// and, before the first key, "language CODE": the language the game was played in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kessamoor {

struct ScriptStep {
  enum Kind { KEY, BURST, WAIT, AT };
  Kind kind = KEY;
  // KEY and BURST: the scan codes to put into the ring, presses and releases in order.
  std::vector<uint8_t> codes;
  uint32_t ticks = 0;  // WAIT: how long; AT: the tick
  int line = 0;
};

struct Script {
  std::vector<ScriptStep> steps;
  std::string error;  // "NAME:LINE: what is wrong" when the script cannot be read
  bool ok() const { return error.empty(); }
};

// A script read a step at a time: a run holds its text and one step, never a step
// for every key of it. A UTF-8 byte-order mark at its start is passed over.
class ScriptReader {
 public:
  // name is used in error messages only.
  ScriptReader(std::string_view text, std::string_view name);
  // The next step; nothing at the end, or at a line that cannot be read (error()
  // then says "NAME:LINE: what is wrong").
  std::optional<ScriptStep> next();
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

 private:
  bool read_line();

  std::string_view rest_;  // the text after the line being read
  std::string name_;
  int number_ = 0;  // of the line being read
  // The line being read: the text of a keys line still to type, one key a step,
  // or the one step of any other line.
  std::string_view typing_;
  std::optional<ScriptStep> step_;
  std::string error_;
  bool stepped_ = false;  // a line of keys or waits has been read
};

// The code of the language line before the script's first key ("fr"); empty for
// none, a game played in English.
std::string script_language(std::string_view text);

// Empty when every line of the script can be read, else the first error.
std::string check_script(std::string_view text, std::string_view name);

// Every step of a script at once, or none and the error.
Script parse_script(std::string_view text, std::string_view name);

// The script line that types this key stroke, as close as the script can say it:
// "key ctrl+alt+kp_del", "key shift+a", or "keys ;" for punctuation (which keeps
// Shift but not Ctrl or Alt). Empty for a key no script can type.
std::string script_line_for_key(uint8_t scan, bool ctrl, bool alt, bool shift);

// The codes of one key stroke: modifiers down, the key down and up, modifiers up.
std::vector<uint8_t> key_stroke(uint8_t scan, bool ctrl, bool alt, bool shift);

}  // namespace kessamoor
