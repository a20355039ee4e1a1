// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kessamoor {
namespace {

// The environment gettext reads, and the language the game takes from it.
TEST(EnvironmentLanguage, IsReadAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string language;
  };
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr"},  // a locale need not be generated
      {{{"LANG", "de_AT@euro"}}, "de"},
      {{{"LANG", "es"}}, "es"},
      {{{"LANG", "en_GB.UTF-8"}}, "en"},
      {{{"LANG", "it_IT.UTF-8"}}, "en"},  // a language the game does not speak
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, "en"},  // LANGUAGE counts only beyond C
      {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, "en"},
      {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "es"},
      {{{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de"},
      {{{"LC_ALL", ""}, {"LANG", "fr_FR"}}, "fr"},  // an empty one is not set
      {{{"LANG", "fr_FR"}, {"LANGUAGE", "de:fr"}}, "de"},
      {{{"LANG", "fr_FR"}, {"LANGUAGE", "it:pt_BR:es"}}, "es"},  // its first the game speaks
      {{{"LANG", "de_DE"}, {"LANGUAGE", "it"}}, "de"},
      {{{"LANG", "de_DE"}, {"LANGUAGE", "en_US:de"}}, "en"},
  };
  for (const Case& c : cases) {
    const auto env = [&c](const char* name) -> const char* {
      const auto at = c.env.find(name);
      return at == c.env.end() ? nullptr : at->second.c_str();
    };
    std::string described;
    for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
    EXPECT_EQ(environment_language(env), c.language) << described;
  }
}

TEST(GameLanguage, TakesTheLanguageOfAName) {
  EXPECT_EQ(game_language("fr"), "fr");
  EXPECT_EQ(game_language("de_CH.UTF-8"), "de");
  EXPECT_EQ(game_language("es-419"), "es");
  EXPECT_EQ(game_language("en"), "en");
  EXPECT_EQ(game_language("fra"), "");
  EXPECT_EQ(game_language("FR"), "");
  EXPECT_EQ(game_language(""), "");
}

}  // namespace
}  // namespace kessamoor
