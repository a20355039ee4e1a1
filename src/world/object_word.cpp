// SPDX-License-Identifier: GPL-3.0-or-later
// The object a typed word names: the word looked up among the object words of the
// game's language, where any long enough beginning of a word will do.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "text/window.h"
#include "text/words.h"
#include "world/commands.h"
#include "world/objects.h"

namespace kessamoor {

namespace {

// As few letters as tell the word from every word of another object above it.
int16_t fewest_letters(const std::vector<TypedWord>& above, const TypedWord& w) {
  auto taken = [&](std::size_t n) {
    return std::any_of(above.begin(), above.end(), [&](const TypedWord& a) {
      return a.object != w.object && n >= static_cast<std::size_t>(a.fewest) &&
             a.word.starts_with(std::string_view(w.word).substr(0, n));
    });
  };
  std::size_t n = 1;
  while (n < w.word.size() && taken(n)) ++n;
  return static_cast<int16_t>(n);
}

}  // namespace

std::vector<TypedWord> typed_words(const Game& g) {
  std::vector<TypedWord> words;
  for (const VocabularyRow& row : vocabulary) {
    if (g.catalogue == nullptr) {
      words.push_back({row.word.english, row.object, row.fewest});
      continue;
    }
    // A language may give a row several words, "peces|pez", each of them typed alike.
    std::string_view forms = tr(g, row.word);
    for (;;) {
      const std::size_t bar = forms.find('|');
      TypedWord w{fold_word(forms.substr(0, bar)), row.object, 1};
      w.fewest = fewest_letters(words, w);
      if (!w.word.empty()) words.push_back(std::move(w));
      if (bar == std::string_view::npos) break;
      forms.remove_prefix(bar + 1);
    }
  }
  return words;
}

// The first row that matches wins, so the fewest-letters column decides the short
// forms: f is flowers while fish needs fi.
int16_t ask_object(Game& g, const char* prompt) {
  WordBuffer word{};
  read_word(g, prompt, word);
  if (word[0] == '\0') return OBJ_NONE;
  const std::string typed = g.catalogue == nullptr ? word.data() : fold_word(word.data());
  for (const TypedWord& row : typed_words(g)) {
    if (word_matches(typed.c_str(), row.word.c_str(), row.fewest) == 0) continue;
    if (row.object == OBJ_MIRROR) {
      say(g,
          "Nirra knows she should only\n"
          "use her mirror for starting a fire.");
      return OBJ_NONE;
    }
    return row.object;
  }
  say(g, "Nirra is not programmed to know about\n *%s*", word.data());
  return OBJ_NONE;
}

}  // namespace kessamoor
