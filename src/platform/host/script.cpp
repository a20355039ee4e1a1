// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/script.h"

#include <charconv>
#include <optional>

#include "platform/host/us_keys.h"

namespace kessamoor {

namespace {

// Setting bits with | rather than adding keeps the result the same for a code that is already a
// release. The cast narrows the int that | gives back to a byte.
constexpr uint8_t released(uint8_t scan) { return static_cast<uint8_t>(scan | SCAN_RELEASE); }

// Carriage return counts as a blank because parse_script splits at '\n' alone, so a file with CRLF
// line ends leaves one on each line.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The stroke of each character of TEXT, or the first character that has no key.
struct Typed {
  std::vector<std::vector<uint8_t>> strokes;
  std::optional<char> bad;
};

// Stops at the first character without a key and keeps the strokes made before it, so a caller has
// to look at bad before it uses strokes.
Typed type_text(std::string_view text) {
  Typed t;
  for (char c : text) {
    std::optional<UsKey> k = us_key_for_char(c);
    if (!k) {
      t.bad = c;
      return t;
    }
    t.strokes.push_back(key_stroke(k->scan, false, false, k->shift));
  }
  return t;
}

// The whole of s must be decimal digits that fit 32 bits: "10x", "-1", "" and "4294967296" all
// give nullopt.
std::optional<uint32_t> parse_count(std::string_view s) {
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// One line's steps, or the reason it is wrong.
struct LineResult {
  std::vector<ScriptStep> steps;
  std::string error;
};

// The step's line is not set here; parse_script fills it in.
LineResult one_step(ScriptStep::Kind kind, std::vector<uint8_t> codes, uint32_t ticks = 0) {
  ScriptStep s;
  s.kind = kind;
  s.codes = std::move(codes);
  s.ticks = ticks;
  return {{std::move(s)}, {}};
}

// The argument arrives trimmed, so blanks inside the text are typed but those at its ends are not.
LineResult text_step(ScriptStep::Kind kind, std::string_view command, std::string_view arg) {
  if (arg.empty()) return {{}, std::string(command) + " needs the text to type"};
  Typed t = type_text(arg);
  if (t.bad) {
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed: 0xE9 is
    // reported as code 233.
    unsigned code = static_cast<unsigned char>(*t.bad);
    return {{},
            "no key types the character " + (code >= 0x21 && code < 0x7F
                                                 ? "'" + std::string(1, *t.bad) + "'"
                                                 : "with code " + std::to_string(code))};
  }
  LineResult r;
  if (kind == ScriptStep::KEY) {
    // keys: one key at a time, each waiting for the game.
    for (auto& stroke : t.strokes) r.steps.push_back(one_step(kind, std::move(stroke)).steps[0]);
  } else {
    // A burst is a single step holding every stroke in order: "burst ab" gives a down, a up, b
    // down, b up in one codes list, where "keys ab" gives two steps.
    std::vector<uint8_t> all;
    for (const auto& stroke : t.strokes) all.insert(all.end(), stroke.begin(), stroke.end());
    r = one_step(kind, std::move(all));
  }
  return r;
}

LineResult named_key_step(std::string_view arg) {
  if (arg.empty()) return {{}, "key needs a key name"};
  bool ctrl = false, alt = false, shift = false;
  // Prefixes may come in any order, each once. A repeated one stays in the name, so "ctrl+ctrl+c"
  // is looked up as "ctrl+c".
  for (;;) {
    if (arg.starts_with("ctrl+") && !ctrl) {
      ctrl = true;
      arg.remove_prefix(5);
    } else if (arg.starts_with("alt+") && !alt) {
      alt = true;
      arg.remove_prefix(4);
    } else if (arg.starts_with("shift+") && !shift) {
      shift = true;
      arg.remove_prefix(6);
    } else {
      break;
    }
  }
  std::optional<uint8_t> scan = scan_for_key_name(arg);
  if (!scan) return {{}, "unknown key name '" + std::string(arg) + "'"};
  return one_step(ScriptStep::KEY, key_stroke(*scan, ctrl, alt, shift));
}

LineResult count_step(ScriptStep::Kind kind, std::string_view command, std::string_view arg) {
  std::optional<uint32_t> n = parse_count(arg);
  if (!n)
    return {{}, std::string(command) + " needs a number of ticks, not '" + std::string(arg) + "'"};
  return one_step(kind, {}, *n);
}

// Expects a trimmed line that is not empty. Only a space ends the command: a tab straight after it
// becomes part of the command's name, which is then unknown.
LineResult parse_line(std::string_view line) {
  std::string_view command = line.substr(0, line.find(' '));
  std::string_view arg = command.size() < line.size() ? trim(line.substr(command.size())) : "";
  if (command == "keys") return text_step(ScriptStep::KEY, command, arg);
  if (command == "burst") return text_step(ScriptStep::BURST, command, arg);
  if (command == "key") return named_key_step(arg);
  if (command == "wait") return count_step(ScriptStep::WAIT, command, arg);
  if (command == "at") return count_step(ScriptStep::AT, command, arg);
  // The command doubles as the key's name. These take no modifiers; those need the longer form, as
  // in "key ctrl+enter".
  if (command == "enter" || command == "backspace" || command == "esc" || command == "tab" ||
      command == "space") {
    if (!arg.empty()) return {{}, std::string(command) + " takes nothing after it"};
    return named_key_step(command);
  }
  return {{}, "unknown command '" + std::string(command) + "'"};
}

}  // namespace

// Modifiers go down before the key and come up after it in reverse order, so they are held for the
// whole press. Ctrl and Shift with a key make six codes: Ctrl, Shift, key, key up, Shift up, Ctrl
// up.
std::vector<uint8_t> key_stroke(uint8_t scan, bool ctrl, bool alt, bool shift) {
  std::vector<uint8_t> codes;
  if (ctrl) codes.push_back(SCAN_CTRL);
  if (alt) codes.push_back(SCAN_ALT);
  if (shift) codes.push_back(SCAN_LEFT_SHIFT);
  codes.push_back(scan);
  codes.push_back(released(scan));
  if (shift) codes.push_back(released(SCAN_LEFT_SHIFT));
  if (alt) codes.push_back(released(SCAN_ALT));
  if (ctrl) codes.push_back(released(SCAN_CTRL));
  return codes;
}

// The reverse of parse_line for one key: the prefixes are spelled as named_key_step reads them. An
// empty string means the key has neither a name nor a character.
std::string script_line_for_key(uint8_t scan, bool ctrl, bool alt, bool shift) {
  std::string_view name = key_name_for_scan(scan);
  if (!name.empty()) {
    return std::string("key ") + (ctrl ? "ctrl+" : "") + (alt ? "alt+" : "") +
           (shift ? "shift+" : "") + std::string(name);
  }
  // Punctuation: the character this key gives with or without Shift.
  for (int c = 0x21; c < 0x7F; ++c) {
    std::optional<UsKey> k = us_key_for_char(static_cast<char>(c));
    if (k && *k == UsKey{scan, shift}) return "keys " + std::string(1, static_cast<char>(c));
  }
  return {};
}

// All or nothing: the first bad line sets error and empties steps, so no part of a faulty script
// is left to play.
Script parse_script(std::string_view text, std::string_view name) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // npos needs its own case: npos + 1 wraps to 0, which would hand back the same text and never
    // end the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    // The comment is cut off before trimming, so "wait 5  # rest" leaves "wait 5" and a line of
    // comment alone is skipped as empty.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    LineResult r = parse_line(line);
    if (!r.error.empty()) {
      script.error = std::string(name) + ":" + std::to_string(number) + ": " + r.error;
      script.steps.clear();
      return script;
    }
    for (ScriptStep& step : r.steps) {
      // Steps from one line share its number, which counts from 1 and includes blank and comment
      // lines.
      step.line = number;
      script.steps.push_back(std::move(step));
    }
  }
  return script;
}

}  // namespace kessamoor
