// SPDX-License-Identifier: GPL-3.0-or-later
// The portable objects: the vocabulary of object words, the words for a count, the
// article in front of a word, and the tools in Nirra's hands.
#include "world/objects.h"

#include "core/state.h"

namespace kessamoor {

// Searched from the first row to the last; the singular and plural forms of a
// word come after all the first forms so that short abbreviations find those.
const std::array<VocabularyRow, 17> vocabulary = {{
    {"berries", OBJ_BERRIES, 2, 1},
    {"fish", OBJ_FISH, 0, 2},
    {"apple", OBJ_APPLE, 1, 1},
    {"wheat", OBJ_WHEAT, 0, 2},
    {"rabbits", OBJ_RABBITS, 2, 1},
    {"logs", OBJ_LOGS, 2, 1},
    {"slingshot", OBJ_SLINGSHOT, 0, 2},
    {"hatchet", OBJ_HATCHET, 0, 1},
    {"spear", OBJ_SPEAR, 0, 1},
    {"flowers", OBJ_FLOWERS, 2, 1},
    {"water", OBJ_WATER, 1, 1},
    {"berry", OBJ_BERRIES, 1, 1},
    {"mirror", OBJ_MIRROR, 1, 1},
    {"apples", OBJ_APPLE, 2, 1},
    {"rabbit", OBJ_RABBITS, 1, 1},
    {"log", OBJ_LOGS, 1, 1},
    {"flower", OBJ_FLOWERS, 1, 1},
}};

// One takes the singular, every other count (0 too) the plural.
const char* object_name(int16_t object, int16_t count) {
  const int16_t number = count == 1 ? 1 : 2;
  for (const VocabularyRow& row : vocabulary) {
    if (row.object == object && (row.number == number || row.number == 0)) return row.word;
  }
  // No form for that count (water is only ever named for one): its first word.
  for (const VocabularyRow& row : vocabulary) {
    if (row.object == object) return row.word;
  }
  return "";
}

std::string with_article(const char* word) {
  const char first = word[0];
  const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
  return std::string(vowel ? "an " : "a ") + word;
}

int16_t tools_held(const GameState& s) {
  int16_t tools = 0;
  for (int16_t tool : {OBJ_SLINGSHOT, OBJ_HATCHET, OBJ_SPEAR}) {
    if (s.held[static_cast<std::size_t>(tool)] > 0) ++tools;
  }
  return tools;
}

}  // namespace kessamoor
