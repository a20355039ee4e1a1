// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/pronunciation.h"

#include <algorithm>

namespace kessamoor {

namespace {

// Any byte of a letter beyond ASCII counts: the apostrophe in "l'été" is inside a word.
bool letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// "*KESSAMOOR*" and "'H'" are read as the word and the letter: a quote that is not
// inside a word opens or closes a quotation. An apostrophe inside one ("Nirra's")
// stays.
std::string without_marks(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '*') continue;
    const bool inside_word =
        i > 0 && letter(line[i - 1]) && i + 1 < line.size() && letter(line[i + 1]);
    if (c == '\'' && !inside_word) continue;
    out += c;
  }
  return out;
}

// Each shown word of the table, where it stands as a word of its own, said its way.
std::string with_words(std::string text, std::span<const SaidAs> words) {
  for (const SaidAs& w : words) {
    for (std::size_t at = text.find(w.shown); at != std::string::npos;
         at = text.find(w.shown, at)) {
      const std::size_t end = at + w.shown.size();
      const bool whole =
          (at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]));
      if (!whole) {
        ++at;
        continue;
      }
      text.replace(at, w.shown.size(), w.said);
      at += w.said.size();
    }
  }
  return text;
}

// The words of the table for `language` in `tables`: none for a language it lacks.
std::span<const SaidAs> words_of(std::span<const Pronunciation> tables, std::string_view language) {
  const auto table = std::find_if(tables.begin(), tables.end(), [language](const Pronunciation& p) {
    return p.language == language;
  });
  return table == tables.end() ? std::span<const SaidAs>() : table->words;
}

}  // namespace

std::string spoken_form(std::string_view line, std::string_view language) {
  std::string text = with_words(without_marks(line), words_of(PRONUNCIATIONS, language));
  return with_words(std::move(text), words_of(COUNTS_OF_ONE, language));
}

}  // namespace kessamoor
