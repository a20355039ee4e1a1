// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "text/input.h"
#include "text/screen_text.h"
#include "text/window.h"
#include "world/commands.h"

namespace kessamoor {
namespace {

using testing::row_text;
using testing::scan_of;

// Tests how typed letters become an object: word_matches alone on a table, then read_word and
// ask_object with keys arriving while they wait. The fixture's idle hook plays the person, so it
// must be in place before the read starts, which does not return until the word ends. When it
// finds the ring empty it notes the bottom row and types the next key. What the game says is
// collected through the transcript hook.
constexpr const char* PROMPT = "What does Nirra want to pick up?";

TEST(WordMatches, TakesAnyBeginningWithEnoughLetters) {
  struct Case {
    const char* typed;
    const char* word;
    int16_t fewest;
    int16_t matches;
  };
  // "wheats" fails for being longer than the word, and "berry" because it parts from "berries" at
  // the fifth letter. Nothing typed passes when fewest is 0 and fails when it is 1.
  const Case cases[] = {
      {"wh", "wheat", 2, 1},     {"w", "wheat", 2, 0},       {"wheat", "wheat", 2, 1},
      {"wheats", "wheat", 2, 0}, {"wx", "wheat", 2, 0},      {"", "wheat", 0, 1},
      {"", "wheat", 1, 0},       {"berry", "berries", 1, 0}, {"berr", "berries", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(word_matches(c.typed, c.word, c.fewest), c.matches) << c.typed << " / " << c.word;
  }
}

class TypedWord : public ::testing::Test {
 protected:
  TypedWord() {
    keyboard_install(g.keyboard);
    g.transcript = [this](std::string_view line) { transcript.emplace_back(line); };
    p.max_idles = 10000;
  }
  // The keys of text, one at a time whenever the game finds the ring empty, like a
  // person who waits for the game; a snapshot of the bottom row before each.
  void type_slowly(std::string keys) {
    // The hook keeps its own copy of the keys and its own position, so it outlives this call, and
    // a new call starts again at the first key.
    p.on_idle = [this, keys, next = std::size_t{0}](testing::FakePlatform& fp) mutable {
      if (fp.keyboard->free_count != RING_SIZE || next >= keys.size()) return;
      shown.push_back(row_text(g.screen, 24));
      fp.type_scan(scan_of(keys[next++]));
    };
  }

  testing::FakePlatform p;
  Game g{p};
  std::vector<std::string> transcript;
  std::vector<std::string> shown;
};

TEST_F(TypedWord, NamesTheObjectOrSaysWhyNot) {
  struct Case {
    std::string keys;  // '\b' Backspace, '\n' Enter
    int16_t object;
    std::vector<std::string> after_prompt;
  };
  const std::string twenty(20, 'q');
  // One letter picks water, flowers and spear; "wh", "fi" and "sl" reach wheat, fish and
  // slingshot. ask_object finds "berry" although word_matches does not take it for "berries".
  // "ber\b\bush" goes back to b and then adds ush. Backspaces on an empty word, the blank and the
  // tab change nothing. The 21st letter ends the reading without Enter.
  const Case cases[] = {
      {"wh\n", OBJ_WHEAT, {"> wh"}},
      {"w\n", OBJ_WATER, {"> w"}},
      {"wat\n", OBJ_WATER, {"> wat"}},
      {"apples\n", OBJ_APPLE, {"> apples"}},
      {"apple\n", OBJ_APPLE, {"> apple"}},
      {"applesauce\n",
       OBJ_NONE,
       {"> applesauce", "Nirra is not programmed to know about", " *applesauce*"}},
      {"fi\n", OBJ_FISH, {"> fi"}},
      {"f\n", OBJ_FLOWERS, {"> f"}},
      {"fx\n", OBJ_NONE, {"> fx", "Nirra is not programmed to know about", " *fx*"}},
      {"s\n", OBJ_SPEAR, {"> s"}},
      {"sl\n", OBJ_SLINGSHOT, {"> sl"}},
      {"berry\n", OBJ_BERRIES, {"> berry"}},
      {"l\n", OBJ_LOGS, {"> l"}},
      {"mir\n",
       OBJ_NONE,
       {"> mir", "Nirra knows she should only", "use her mirror for starting a fire."}},
      {"ber\b\bush\n", OBJ_NONE, {"> bush", "Nirra is not programmed to know about", " *bush*"}},
      {"\b\bra bb\tit\n", OBJ_RABBITS, {"> rabbit"}},
      {"a1\n", OBJ_NONE, {"> a1", "Nirra is not programmed to know about", " *a1*"}},
      {"\n", OBJ_NONE, {">"}},
      {twenty + "\n",
       OBJ_NONE,
       {"> " + twenty, "Nirra is not programmed to know about", " *" + twenty + "*"}},
      {twenty + "q", OBJ_NONE, {"Nirra does not know such long words."}},
  };
  for (const Case& c : cases) {
    transcript.clear();
    keyboard_clear(g.keyboard);
    type_slowly(c.keys);
    EXPECT_EQ(ask_object(g, PROMPT), c.object) << c.keys;
    std::vector<std::string> want = {PROMPT};
    want.insert(want.end(), c.after_prompt.begin(), c.after_prompt.end());
    EXPECT_EQ(transcript, want) << c.keys;
  }
}

TEST_F(TypedWord, ShowsTheWordWithItsCursorOnTheBottomRow) {
  type_slowly("be\b\bwh\n");
  WordBuffer word{};
  read_word(g, PROMPT, word);
  EXPECT_EQ(std::string(word.data()), "wh");
  // Seven keys give seven snapshots, each showing what the keys before it did; the row after Enter
  // is checked below.
  EXPECT_EQ(shown, (std::vector<std::string>{"_", "b_", "be_", "b_", "_", "w_", "wh_"}));
  EXPECT_EQ(row_text(g.screen, 24), "wh") << "the underscore is gone after Enter";
  EXPECT_EQ(row_text(g.screen, 23), PROMPT);
}

TEST_F(TypedWord, TheFieldIsTwentyOneCellsWide) {
  // Letters behind the field, written while read_word waits for the first key.
  p.on_idle = [this, step = 0](testing::FakePlatform& fp) mutable {
    if (step++ == 0) {
      // The write moves the game's cursor, so it is put back at the start of the row before
      // read_word goes on.
      text_cursor(g, 0, 24);
      console_write(g, std::string(40, 'z'));
      text_cursor(g, 0, 24);
    }
    // 0x1C is Enter, sent with no letters typed.
    if (fp.keyboard->free_count == RING_SIZE) fp.type_scan(0x1C);
  };
  WordBuffer word{};
  read_word(g, PROMPT, word);
  // Twenty letters and the underscore make 21 cells; the other 19 of the 40 keep their z.
  EXPECT_EQ(row_text(g.screen, 24), std::string(21, ' ') + std::string(19, 'z'));
}

TEST_F(TypedWord, CarriageReturnEndsTheWordLikeEnter) {
  push_back_key(g, 13);  // the driver never gives 13, but a pushed-back key may be one
  WordBuffer word{};
  // Not empty beforehand, so the zero checked below must come from read_word.
  word[0] = 'x';
  read_word(g, PROMPT, word);
  EXPECT_EQ(word[0], '\0');
  EXPECT_EQ(p.idles, 0u) << "13 is not ignored like the other control codes";
}

}  // namespace
}  // namespace kessamoor
