// SPDX-License-Identifier: GPL-3.0-or-later
// The portable objects: the vocabulary of object words, names and carrying.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/catalogue.h"

namespace kessamoor {

// The food Nirra must eat in the summer before she can store any for the winter.
constexpr int16_t SUMMER_FOOD_NEEDED = 40;

// cape_points of a finished cape: ten rabbits stored at the shelter.
constexpr int16_t CAPE_DONE = 100;

struct Game;
struct GameState;

struct VocabularyRow {
  ContextMessage word;  // the English, and a language's word for the player to type
  int16_t object;
  int16_t number;  // 1 the form for one, 2 for any other count, 0 for every count
  int16_t fewest;  // fewest letters of an abbreviation
};
extern const std::array<VocabularyRow, 17> vocabulary;

// The object words of the game's language, in the vocabulary's order: English as
// the vocabulary has it; a language's words folded, each needing as few letters as
// tell it from the words of other objects above it.
struct TypedWord {
  std::string word;
  int16_t object;
  int16_t fewest;
};
std::vector<TypedWord> typed_words(const Game& g);

const char* object_name(int16_t object, int16_t count);
std::string with_article(const char* word);

// What Nirra says of one object, by object id (berries to flowers), each message
// whole, for the languages whose words change with their place in a sentence.
struct ObjectWords {
  PluralMessage listed;    // a list entry, " %d berries"
  PluralMessage put_down;  // by the count she puts down
  const char* none_here;   // nothing of it to pick up
  const char* picked_up;   // the one she picks up (or eats), nullptr if none
  const char* found;       // a tool she finds, nullptr for the others
};
extern const std::array<ObjectWords, 10> object_words;
const ObjectWords& words_for(int16_t object);
int16_t tools_held(const GameState& s);

}  // namespace kessamoor
