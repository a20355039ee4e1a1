// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <array>

namespace kessamoor {

namespace {

constexpr std::array<std::string_view, 4> SPOKEN = {"en", "fr", "es", "de"};

// An unset variable reads as an empty one, so an empty LC_ALL falls through to LC_MESSAGES.
std::string_view value(const std::function<const char*(const char*)>& env, const char* name) {
  const char* v = env(name);
  return v != nullptr ? std::string_view(v) : std::string_view{};
}

}  // namespace

std::string game_language(std::string_view name) {
  // "fr_FR.UTF-8" is cut at the underscore to "fr"; a name without any of these marks is compared
  // whole.
  const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
  for (std::string_view spoken : SPOKEN)
    if (code == spoken) return std::string(spoken);
  return "";
}

std::string environment_language(const std::function<const char*(const char*)>& env) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(env, name);
    if (!locale.empty()) break;
  }
  // Cutting at the dot makes "C.UTF-8" count as "C", which gives English whatever LANGUAGE says.
  const std::string_view base = locale.substr(0, locale.find('.'));
  if (locale.empty() || base == "C" || base == "POSIX") return "en";
  // With "pt:fr:de", "pt" gives no code and is skipped, then "fr" is returned. The last entry has
  // no colon, which empties the list and ends the loop.
  for (std::string_view list = value(env, "LANGUAGE"); !list.empty();) {
    const std::size_t colon = list.find(':');
    if (std::string code = game_language(list.substr(0, colon)); !code.empty()) return code;
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
  const std::string code = game_language(locale);
  return code.empty() ? "en" : code;
}

}  // namespace kessamoor
