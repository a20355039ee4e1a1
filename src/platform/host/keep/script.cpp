// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/keep/script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/host/input/us_keys.h"

namespace kessamoor {

namespace {

// The press code with its top bit set: 0x1E becomes 0x9E.
constexpr uint8_t released(uint8_t scan) { return static_cast<uint8_t>(scan | SCAN_RELEASE); }

// Takes off the CR too, so lines that end in CR LF read like the others.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Text from a script as a message shows it: a byte that is not plain printable
// ASCII as \xNN (so no escape sequence reaches the terminal), and a long piece cut.
std::string shown(std::string_view text) {
  constexpr std::size_t MOST = 40;
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= MOST) return out + "...";
    // The backslash is escaped too, so that a shown \x09 can only mean a tab byte and not those
    // four characters typed in the script.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      constexpr const char* HEX = "0123456789abcdef";
      out += {'\\', 'x', HEX[c >> 4], HEX[c & 15]};
    }
  }
  return out;
}

std::string quoted(std::string_view text) { return "'" + shown(text) + "'"; }

// The first character of TEXT that no key types.
std::optional<char> untypable(std::string_view text) {
  for (char c : text)
    if (!us_key_for_char(c)) return c;
  return std::nullopt;
}

// c must have a key, as the lookup is dereferenced untested; text_step refuses a text with an
// untypable character before it gets this far.
std::vector<uint8_t> stroke_for_char(char c) {
  const UsKey k = *us_key_for_char(c);
  return key_stroke(k.scan, false, false, k.shift);
}

std::optional<uint32_t> parse_count(std::string_view s) {
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number that fits 32 bits: "", "-1", "12x" and "4294967296" are all
  // refused.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// One line: its one step, or for keys the text to type a key at a time, or the
// reason it is wrong.
struct LineResult {
  std::optional<ScriptStep> step;
  // A view into the script's own text, not a copy.
  std::string_view typing;
  std::string error;
};

LineResult failed(std::string why) { return {std::nullopt, {}, std::move(why)}; }

LineResult one_step(ScriptStep::Kind kind, std::vector<uint8_t> codes, uint32_t ticks = 0) {
  ScriptStep s;
  s.kind = kind;
  s.codes = std::move(codes);
  s.ticks = ticks;
  return {std::move(s), {}, {}};
}

LineResult text_step(ScriptStep::Kind kind, std::string_view command, std::string_view arg) {
  if (arg.empty()) return failed(std::string(command) + " needs the text to type");
  // The whole text is checked first, so a line with one bad character types nothing.
  if (std::optional<char> bad = untypable(arg)) {
    // Through unsigned char, since a plain char may be negative: the UTF-8 byte 0xC3 is told as
    // code 195.
    unsigned code = static_cast<unsigned char>(*bad);
    return failed("no key types the character " + (code >= 0x21 && code < 0x7F
                                                       ? "'" + std::string(1, *bad) + "'"
                                                       : "with code " + std::to_string(code)));
  }
  // keys: one key at a time, each waiting for the game.
  if (kind == ScriptStep::KEY) return {std::nullopt, arg, {}};
  // A burst is a single step with the strokes end to end: "burst ab" gives 1E 9E 30 B0.
  std::vector<uint8_t> all;
  for (char c : arg) {
    const std::vector<uint8_t> stroke = stroke_for_char(c);
    all.insert(all.end(), stroke.begin(), stroke.end());
  }
  return one_step(kind, std::move(all));
}

LineResult named_key_step(std::string_view arg) {
  if (arg.empty()) return failed("key needs a key name");
  bool ctrl = false, alt = false, shift = false;
  // The modifiers may come in any order, each once. A second "ctrl+" ends the loop and stays in
  // the name, which is then unknown.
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
  if (!scan) return failed("unknown key name " + quoted(arg));
  return one_step(ScriptStep::KEY, key_stroke(*scan, ctrl, alt, shift));
}

LineResult count_step(ScriptStep::Kind kind, std::string_view command, std::string_view arg) {
  std::optional<uint32_t> n = parse_count(arg);
  if (!n) return failed(std::string(command) + " needs a number of ticks, not " + quoted(arg));
  return one_step(kind, {}, *n);
}

// "language CODE": the language the game was played in, before its first key. It
// makes no step; script_language reads it.
constexpr std::string_view LANGUAGE = "language";

// Tests only the form, two or three small letters, and not whether the game has that language.
std::string language_error(std::string_view arg) {
  const bool letters =
      arg.size() >= 2 && arg.size() <= 3 &&
      std::all_of(arg.begin(), arg.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return letters ? "" : "language takes a language's code: en, fr, es or de";
}

LineResult parse_line(std::string_view line) {
  // The line comes trimmed and not empty. Only a space ends the command, and with no space the
  // whole line is the command.
  std::string_view command = line.substr(0, line.find(' '));
  // Trimmed, so the text of keys or burst cannot begin or end with a space; the space command or
  // "key space" types one there.
  std::string_view arg = command.size() < line.size() ? trim(line.substr(command.size())) : "";
  if (command == "keys") return text_step(ScriptStep::KEY, command, arg);
  if (command == "burst") return text_step(ScriptStep::BURST, command, arg);
  if (command == "key") return named_key_step(arg);
  if (command == "wait") return count_step(ScriptStep::WAIT, command, arg);
  if (command == "at") return count_step(ScriptStep::AT, command, arg);
  if (command == "enter" || command == "backspace" || command == "esc" || command == "tab" ||
      command == "space") {
    if (!arg.empty()) return failed(std::string(command) + " takes nothing after it");
    // These commands are key names themselves, so "enter" makes the same step as "key enter".
    return named_key_step(command);
  }
  return failed("unknown command " + quoted(command));
}

}  // namespace

// The modifiers go down before the key and come up after it in reverse order, so none is left held
// after the stroke: 0x1E with Shift gives 2A 1E 9E AA.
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

// Writes a key in the form that parse_line reads: 0x1E with Ctrl is "key ctrl+a". KeyRecorder
// parses the line again to get the codes it plays.
std::string script_line_for_key(uint8_t scan, bool ctrl, bool alt, bool shift) {
  std::string_view name = key_name_for_scan(scan);
  if (!name.empty()) {
    return std::string("key ") + (ctrl ? "ctrl+" : "") + (alt ? "alt+" : "") +
           (shift ? "shift+" : "") + std::string(name);
  }
  // Punctuation: the character this key gives with or without Shift.
  for (int c = 0x21; c < 0x7F; ++c) {
    std::optional<UsKey> k = us_key_for_char(static_cast<char>(c));
    // Both the code and Shift must match: 0x33 is "keys ," without Shift and "keys <" with it.
    if (k && *k == UsKey{scan, shift}) return "keys " + std::string(1, static_cast<char>(c));
  }
  // Nothing types this key, and KeyRecorder leaves it out on an empty line.
  return {};
}

// rest_ only looks into text, so the caller must keep the text alive and unchanged while it reads.
ScriptReader::ScriptReader(std::string_view text, std::string_view name)
    : rest_(text), name_(name) {
  // Left in place, a byte order mark would become part of the first command and make it unknown.
  if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
}

// The next line with a command; false at the end or at a line that is wrong.
bool ScriptReader::read_line() {
  // An error stays set, so after a wrong line each later call ends at once.
  while (!rest_.empty() && error_.empty()) {
    std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // A last line without a newline is still read, and leaves rest_ empty.
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    // Counted before blank lines and remarks are skipped, so messages give the line's number in
    // the whole text.
    ++number_;
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (line.substr(0, line.find(' ')) == LANGUAGE) {
      std::string why = stepped_ ? "language comes before the first key"
                                 : language_error(trim(line.substr(LANGUAGE.size())));
      if (why.empty()) continue;
      error_ = name_ + ":" + std::to_string(number_) + ": " + why;
      return false;
    }
    // Any command but language sets this, wait and at included, so a language line after one is
    // refused.
    stepped_ = true;
    LineResult r = parse_line(line);
    if (!r.error.empty()) {
      error_ = name_ + ":" + std::to_string(number_) + ": " + r.error;
      return false;
    }
    // One of the two is filled: typing_ for a keys line, step_ for the others.
    typing_ = r.typing;
    step_ = std::move(r.step);
    return true;
  }
  return false;
}

std::optional<ScriptStep> ScriptReader::next() {
  // A new line is read only when the last one is used up: "keys ab" answers two calls, one key
  // each, before the reader moves on.
  if (typing_.empty() && !step_ && !read_line()) return std::nullopt;
  std::optional<ScriptStep> s;
  if (!typing_.empty()) {
    s = one_step(ScriptStep::KEY, stroke_for_char(typing_.front())).step;
    typing_.remove_prefix(1);
  } else {
    // The swap leaves step_ empty. A plain move would leave it holding a moved-from step, and the
    // next call would return that instead of reading on.
    s.swap(step_);
  }
  // number_ has not moved since the line was read, so all the keys of one keys line carry the same
  // number.
  s->line = number_;
  return s;
}

std::string script_language(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end).substr(0, text.substr(0, end).find('#')));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty()) continue;
    // Only the first command counts: if it is not language, the script names none.
    if (line.substr(0, line.find(' ')) != LANGUAGE) return "";
    return std::string(trim(line.substr(LANGUAGE.size())));
  }
  return "";
}

std::string check_script(std::string_view text, std::string_view name) {
  ScriptReader reader(text, name);
  // Steps are dropped as they come, so a long script is checked without holding them all.
  while (reader.next()) {
  }
  return reader.error();
}

Script parse_script(std::string_view text, std::string_view name) {
  Script script;
  ScriptReader reader(text, name);
  while (std::optional<ScriptStep> step = reader.next()) script.steps.push_back(std::move(*step));
  if (!reader.error().empty()) {
    script.error = reader.error();
    // The steps before the error go too, so that a wrong script is not played halfway.
    script.steps.clear();
  }
  return script;
}

}  // namespace kessamoor
