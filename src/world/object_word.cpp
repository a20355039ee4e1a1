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

std::vector<TypedWord> typed_words(const Game& g) {
  std::vector<TypedWord> words;
  for (const VocabularyRow& row : vocabulary) {
    if (g.catalogue == nullptr) {
      words.push_back({row.word.english, row.object, row.fewest});
      continue;
    }
    TypedWord w{fold_word(tr(g, row.word)), row.object, 1};
    // As few letters as tell it from every word of another object above it.
    auto taken = [&](std::size_t n) {
      return std::any_of(words.begin(), words.end(), [&](const TypedWord& above) {
        return above.object != w.object && n >= static_cast<std::size_t>(above.fewest) &&
               above.word.starts_with(std::string_view(w.word).substr(0, n));
      });
    };
    while (static_cast<std::size_t>(w.fewest) < w.word.size() &&
           taken(static_cast<std::size_t>(w.fewest)))
      ++w.fewest;
    words.push_back(std::move(w));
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
