// SPDX-License-Identifier: GPL-3.0-or-later
// The typed word: a line editor on the window's bottom row, a word folded as the
// player may type it, and the rule that any long enough beginning of a word will do.
#include "text/words.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/game.h"
#include "text/input.h"
#include "text/window.h"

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

int16_t word_matches(const char* typed, const char* word, int16_t fewest) {
  int16_t i = 0;
  while (typed[i] != '\0' && typed[i] == word[i]) ++i;
  return typed[i] == '\0' && i >= fewest ? 1 : 0;
}

}  // namespace kessamoor
