// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/keep/settings.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace kessamoor {

namespace {

// One line of the file: a whole number in a range, or a switch (on or off).
struct Field {
  Setting which;
  std::string_view name;
  // Each row of FIELDS sets one of these two member pointers and leaves the other null. Code tests
  // on first and otherwise goes through number, so a row must never have both null.
  int PortSettings::*number;
  bool PortSettings::*on;
  int low, high;
};

// Row order is the order settings_text writes the lines in. A Setting with no row here is silently
// ignored by change_setting.
constexpr Field FIELDS[] = {
    {Setting::SCALE, "scale", &PortSettings::scale, nullptr, 1, 32},
    {Setting::FULLSCREEN, "fullscreen", nullptr, &PortSettings::fullscreen, 0, 1},
    {Setting::ASPECT, "aspect", nullptr, &PortSettings::aspect, 0, 1},
    {Setting::VOLUME, "volume", &PortSettings::volume, nullptr, 0, 100},
    {Setting::MUTE, "mute", nullptr, &PortSettings::mute, 0, 1},
    {Setting::READ_ALOUD, "read-aloud", nullptr, &PortSettings::read_aloud, 0, 1},
};

// The result views the caller's text and copies nothing. Dropping '\r' lets files with CRLF line
// ends parse.
std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The scale's 0 (the largest that fits) is written "fit".
std::optional<int> parse_value(const Field& f, std::string_view v) {
  if (f.on) {
    if (v == "on" || v == "true" || v == "yes" || v == "1") return 1;
    if (v == "off" || v == "false" || v == "no" || v == "0") return 0;
    return std::nullopt;
  }
  // Zero gets in only by this word: low is 1 for the scale, so "scale=0" is refused.
  if (f.which == Setting::SCALE && v == "fit") return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Requiring end to reach the last character refuses trailing text: "50%" parses 50 but stops at
  // '%'.
  if (ec != std::errc{} || end != v.data() + v.size() || v.empty() || n < f.low || n > f.high)
    return std::nullopt;
  return n;
}

std::string needs(const Field& f) {
  if (f.on) return std::string(f.name) + " needs on or off";
  return std::string(f.name) + " needs " + (f.which == Setting::SCALE ? "fit or " : "") +
         "a whole number from " + std::to_string(f.low) + " to " + std::to_string(f.high);
}

constexpr std::string_view LANGUAGES[] = {"en", "fr", "es", "de"};

// One name=value into the settings; the error is empty when it was good.
std::string take(PortSettings& s, std::string_view name, std::string_view value) {
  if (name == "language") {
    if (std::find(std::begin(LANGUAGES), std::end(LANGUAGES), value) == std::end(LANGUAGES))
      return "language needs en, fr, es or de";
    s.language = value;
    return {};
  }
  for (const Field& f : FIELDS) {
    if (f.name != name) continue;
    std::optional<int> v = parse_value(f, value);
    if (!v) return needs(f);
    change_setting(s, f.which, *v);
  }
  // Reached after a stored value and also for an unknown name, which therefore counts as no error.
  return {};
}

std::string value_text(const PortSettings& s, const Field& f) {
  if (f.on) return s.*f.on ? "on" : "off";
  if (f.which == Setting::SCALE && s.*f.number == 0) return "fit";
  return std::to_string(s.*f.number);
}

}  // namespace

ParsedSettings parse_settings(std::string_view text) {
  ParsedSettings r;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    // The first '=' splits the line, so any later one belongs to the value.
    const std::size_t eq = line.find('=');
    std::string error = eq == std::string_view::npos
                            ? "not name=value"
                            : take(r.settings, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    if (!error.empty()) {
      r.settings = {};
      r.error = "line " + std::to_string(number) + ": " + error;
      return r;
    }
  }
  return r;
}

std::string settings_text(const PortSettings& s) {
  std::string text = "# kessamoor's settings, written when they are changed in play\n";
  for (const Field& f : FIELDS) text += std::string(f.name) + "=" + value_text(s, f) + "\n";
  // An empty language must be left out, since take refuses an empty value and parse_settings would
  // then reset every setting.
  if (!s.language.empty()) text += "language=" + s.language + "\n";
  return text;
}

// The value is stored without a range check, so callers must keep within low and high: a volume of
// 150 would be written by settings_text and then refused by parse_settings.
void change_setting(PortSettings& s, Setting which, int value) {
  for (const Field& f : FIELDS) {
    if (f.which != which) continue;
    if (f.on)
      s.*f.on = value != 0;
    else
      s.*f.number = value;
  }
}

}  // namespace kessamoor
