// SPDX-License-Identifier: GPL-3.0-or-later
// The portable objects: the vocabulary of object words, the words for a count, the
// article in front of a word, and the tools in Nirra's hands.
#include "world/objects.h"

#include "core/state.h"

namespace kessamoor {

// Searched from the first row to the last; the singular and plural forms of a
// word come after all the first forms so that short abbreviations find those.
const std::array<VocabularyRow, 17> vocabulary = {{
    // TRANSLATORS: a word the player types to name an object; several words for one
    // may be given, split by "|" ("peces|pez"). Accents may be typed or left out.
    {NC_("typed word", "berries"), OBJ_BERRIES, 2, 1},
    {NC_("typed word", "fish"), OBJ_FISH, 0, 2},
    {NC_("typed word", "apple"), OBJ_APPLE, 1, 1},
    {NC_("typed word", "wheat"), OBJ_WHEAT, 0, 2},
    {NC_("typed word", "rabbits"), OBJ_RABBITS, 2, 1},
    {NC_("typed word", "logs"), OBJ_LOGS, 2, 1},
    {NC_("typed word", "slingshot"), OBJ_SLINGSHOT, 0, 2},
    {NC_("typed word", "hatchet"), OBJ_HATCHET, 0, 1},
    {NC_("typed word", "spear"), OBJ_SPEAR, 0, 1},
    {NC_("typed word", "flowers"), OBJ_FLOWERS, 2, 1},
    {NC_("typed word", "water"), OBJ_WATER, 1, 1},
    {NC_("typed word", "berry"), OBJ_BERRIES, 1, 1},
    {NC_("typed word", "mirror"), OBJ_MIRROR, 1, 1},
    {NC_("typed word", "apples"), OBJ_APPLE, 2, 1},
    {NC_("typed word", "rabbit"), OBJ_RABBITS, 1, 1},
    {NC_("typed word", "log"), OBJ_LOGS, 1, 1},
    {NC_("typed word", "flower"), OBJ_FLOWERS, 1, 1},
}};

// The English of each is what object_name and with_article make of it.
const std::array<ObjectWords, 10> object_words = {{
    {NP_(" %d berry", " %d berries"),
     NP_("O.K. Nirra put down the berry.", "O.K. Nirra put down the berries."),
     N_("No berries to pick up."), N_("O.K. Nirra picked up a berry."), nullptr},
    {NP_(" %d fish", " %d fish"),
     NP_("O.K. Nirra put down the fish.", "O.K. Nirra put down the fish."),
     N_("No fish to pick up."), N_("O.K. Nirra picked up a fish."), nullptr},
    {NP_(" %d apple", " %d apples"),
     NP_("O.K. Nirra put down the apple.", "O.K. Nirra put down the apples."),
     N_("No apples to pick up."), N_("O.K. Nirra picked up an apple."), nullptr},
    {NP_(" %d wheat", " %d wheat"),
     NP_("O.K. Nirra put down the wheat.", "O.K. Nirra put down the wheat."),
     N_("No wheat to pick up."), nullptr, nullptr},
    {NP_(" %d rabbit", " %d rabbits"),
     NP_("O.K. Nirra put down the rabbit.", "O.K. Nirra put down the rabbits."),
     N_("No rabbits to pick up."), N_("O.K. Nirra picked up a rabbit."), nullptr},
    {NP_(" %d log", " %d logs"),
     NP_("O.K. Nirra put down the log.", "O.K. Nirra put down the logs."),
     N_("No logs to pick up."), nullptr, nullptr},
    {NP_(" %d slingshot", " %d slingshot"),
     NP_("O.K. Nirra put down the slingshot.", "O.K. Nirra put down the slingshot."),
     N_("No slingshot to pick up."), N_("O.K. Nirra picked up the slingshot."),
     N_("Nirra found the slingshot.")},
    {NP_(" %d hatchet", " %d hatchet"),
     NP_("O.K. Nirra put down the hatchet.", "O.K. Nirra put down the hatchet."),
     N_("No hatchet to pick up."), N_("O.K. Nirra picked up the hatchet."),
     N_("Nirra found the hatchet.")},
    {NP_(" %d spear", " %d spear"),
     NP_("O.K. Nirra put down the spear.", "O.K. Nirra put down the spear."),
     N_("No spear to pick up."), N_("O.K. Nirra picked up the spear."),
     N_("Nirra found the spear.")},
    {NP_(" %d flower", " %d flowers"),
     NP_("O.K. Nirra put down the flower.", "O.K. Nirra put down the flowers."),
     N_("No flowers to pick up."), nullptr, nullptr},
}};

const ObjectWords& words_for(int16_t object) {
  return object_words.at(static_cast<std::size_t>(object));
}

// One takes the singular, every other count (0 too) the plural.
const char* object_name(int16_t object, int16_t count) {
  const int16_t number = count == 1 ? 1 : 2;
  for (const VocabularyRow& row : vocabulary) {
    if (row.object == object && (row.number == number || row.number == 0)) return row.word.english;
  }
  // No form for that count (water is only ever named for one): its first word.
  for (const VocabularyRow& row : vocabulary) {
    if (row.object == object) return row.word.english;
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
