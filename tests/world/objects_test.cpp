// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/objects.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state.h"

namespace kessamoor {
namespace {

// Checks the wording helpers for objects and the count of tools held, calling them directly
// without a running game. Object names depend on the id and the count, the article depends on the
// first letter of the word, and the tool count is read from a bare GameState.
TEST(ObjectName, GivesTheWordForTheCount) {
  struct Case {
    int16_t object;
    int16_t count;
    std::string word;
  };
  // Only a count of exactly 1 gives the singular, so 0 and -1 take the plural. Fish, wheat and the
  // tools read the same for the counts tried here.
  const Case cases[] = {
      {OBJ_BERRIES, 1, "berry"},       {OBJ_BERRIES, 0, "berries"},   {OBJ_BERRIES, 15, "berries"},
      {OBJ_FISH, 1, "fish"},           {OBJ_FISH, 3, "fish"},         {OBJ_APPLE, 1, "apple"},
      {OBJ_APPLE, 2, "apples"},        {OBJ_WHEAT, 7, "wheat"},       {OBJ_RABBITS, 1, "rabbit"},
      {OBJ_RABBITS, 2, "rabbits"},     {OBJ_LOGS, 1, "log"},          {OBJ_LOGS, 4, "logs"},
      {OBJ_SLINGSHOT, 1, "slingshot"}, {OBJ_HATCHET, 0, "hatchet"},   {OBJ_SPEAR, 1, "spear"},
      {OBJ_FLOWERS, 1, "flower"},      {OBJ_FLOWERS, 501, "flowers"}, {OBJ_WATER, 1, "water"},
      {OBJ_MIRROR, 1, "mirror"},       {OBJ_BERRIES, -1, "berries"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(object_name(c.object, c.count), c.word) << c.object << " x " << c.count;
  }
  // Never asked for by the game, but always a text.
  EXPECT_EQ(object_name(OBJ_WATER, 2), std::string("water"));
  // An id without a name gives an empty text.
  EXPECT_EQ(object_name(12, 1), std::string(""));
}

TEST(WithArticle, TakesAnBeforeALowerCaseVowel) {
  EXPECT_EQ(with_article("apple"), "an apple");
  EXPECT_EQ(with_article("berry"), "a berry");
  EXPECT_EQ(with_article("hatchet"), "a hatchet");
  EXPECT_EQ(with_article("spear"), "a spear");
  EXPECT_EQ(with_article("umbrella"), "an umbrella");
  // A capital vowel does not count, and an empty word still gets the article and its space.
  EXPECT_EQ(with_article("Apple"), "a Apple");
  EXPECT_EQ(with_article(""), "a ");
}

// Each object's whole messages are what the English sentences built from its names
// were, word for word, so that English is shown exactly as before.
TEST(ObjectWords, AreTheEnglishTheNamesMake) {
  for (int16_t o = OBJ_BERRIES; o <= OBJ_FLOWERS; ++o) {
    const ObjectWords& w = words_for(o);
    const std::string one = object_name(o, 1);
    const std::string many = object_name(o, 2);
    EXPECT_EQ(w.listed.one, " %d " + one);
    EXPECT_EQ(w.listed.many, " %d " + many);
    EXPECT_EQ(w.put_down.one, "O.K. Nirra put down the " + one + ".");
    EXPECT_EQ(w.put_down.many, "O.K. Nirra put down the " + many + ".");
    EXPECT_EQ(w.none_here, "No " + many + " to pick up.");
    // Only a tool is found, and only a tool or a food eaten where it lies is picked up
    // with a message of its own.
    std::string picked;
    std::string found;
    if (o >= OBJ_SLINGSHOT && o <= OBJ_SPEAR) {
      picked = "O.K. Nirra picked up the " + one + ".";
      found = "Nirra found the " + one + ".";
    } else if (o <= OBJ_RABBITS && o != OBJ_WHEAT) {
      picked = "O.K. Nirra picked up " + with_article(one.c_str()) + ".";
    }
    EXPECT_EQ(w.picked_up != nullptr ? w.picked_up : "", picked);
    EXPECT_EQ(w.found != nullptr ? w.found : "", found);
  }
}

TEST(ToolsHeld, CountsTheThreeToolsOnly) {
  GameState s;
  EXPECT_EQ(tools_held(s), 0);
  s.held[OBJ_SLINGSHOT] = 1;
  s.held[OBJ_SPEAR] = 1;
  // Logs and apples must add nothing: the sum of all four counts would be 9, not 2.
  s.held[OBJ_LOGS] = 4;
  s.held[OBJ_APPLE] = 3;
  EXPECT_EQ(tools_held(s), 2);
  s.held[OBJ_HATCHET] = 1;
  EXPECT_EQ(tools_held(s), 3);
}

}  // namespace
}  // namespace kessamoor
