// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the game speaks: --language, else language= in the settings, else
// the user's locale read from the environment as gettext reads it. A game played
// back from a script or a kept journal speaks the language it was played in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kessamoor {

// The game's code for a language name ("fr", "fr_FR.UTF-8", "de_AT@euro"): "en",
// "fr", "es" or "de"; empty for a language the game does not speak.
std::string game_language(std::string_view name);

// The language of the environment: LC_ALL, else LC_MESSAGES, else LANG names the
// locale; under a locale other than C or POSIX, LANGUAGE's list (fr:de) comes
// first, its first language the game speaks winning. English for C, POSIX, none, and
// a locale in a language the game does not speak.
std::string environment_language(const std::function<const char*(const char*)>& env);

}  // namespace kessamoor
