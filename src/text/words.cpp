// SPDX-License-Identifier: GPL-3.0-or-later
// The typed object word: a line editor on the window's bottom row, and the lookup
// of the word in the vocabulary, where any long enough beginning of a word will do.
#include "text/words.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/game.h"
#include "text/input.h"
#include "text/window.h"
#include "world/objects.h"

namespace kessamoor {

namespace {

constexpr int16_t LONGEST_WORD = 20;
constexpr int16_t KEY_BACKSPACE = 8;
constexpr int16_t KEY_ENTER = 10;
constexpr int16_t KEY_RETURN = 13;
constexpr int16_t KEY_SPACE = 32;

// The word in its field of 21 cells on the bottom row, from column 0.
void show_word_field(Game& g, const WordBuffer& buffer) {
  char field[32];
  std::snprintf(field, sizeof field, "%-21.21s", buffer.data());
  text_cursor(g, 0, TEXT_LAST_ROW);
  console_write(g, field);
}

}  // namespace

void read_word(Game& g, const char* prompt, WordBuffer& buffer) {
  say(g, "%s", tr(g, prompt));
  text_scroll(g);
  text_event(g, TextEvent::QUESTION_ASKED);
  std::size_t n = 0;
  for (;;) {
    // The underscore is the cursor; it is only for the display.
    buffer[n] = '_';
    buffer[n + 1] = '\0';
    show_word_field(g, buffer);
    buffer[n] = '\0';
    const int16_t key = wait_key(g);
    if (key == KEY_BACKSPACE) {
      if (n > 0) --n;
      continue;
    }
    if (key == KEY_ENTER || key == KEY_RETURN) {
      show_word_field(g, buffer);
      transcript_line(g, std::string("> ") + buffer.data());
      return;
    }
    if (key <= KEY_SPACE) continue;
    if (n == LONGEST_WORD) {
      say(g, "Nirra does not know such long words.");
      buffer[0] = '\0';
      return;
    }
    buffer[n++] = static_cast<char>(key);
  }
}

std::string fold_word(std::string_view word) {
  // Windows-1252's letters from 0xC0, each as the letters typed without its accent.
  static constexpr std::array<const char*, 64> FOLDED = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "x", "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y",
  };
  std::string out;
  for (const char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xC0) {
      out += FOLDED[c - 0xC0];
    } else if (c == 0x8C || c == 0x9C) {
      out += "oe";
    } else if (c == 0x9F) {
      out += 'y';
    } else {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
  }
  return out;
}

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

int16_t word_matches(const char* typed, const char* word, int16_t fewest) {
  int16_t i = 0;
  while (typed[i] != '\0' && typed[i] == word[i]) ++i;
  return typed[i] == '\0' && i >= fewest ? 1 : 0;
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
