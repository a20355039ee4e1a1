// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "text/questions.h"
#include "text/screen_text.h"

namespace kessamoor {
namespace {

using testing::type_text;

constexpr uint8_t CTRL = 0x1D, ALT = 0x38, LSHIFT = 0x2A, RSHIFT = 0x36;
// A key's release arrives as its press code with this bit set, so a, 0x1E, is let go as 0x9E.
constexpr uint8_t RELEASE = 0x80;
constexpr uint8_t KP_DEL = 0x53, PRTSC = 0x37;

class KeyInput : public ::testing::Test {
 protected:
  KeyInput() {
    keyboard_install(g.keyboard);
    g.transcript = [this](std::string_view line) { transcript.emplace_back(line); };
    p.max_idles = 10000;  // a safety net against a wait that never ends
  }
  // Feeds the codes straight to the interrupt handler, so they wait in the ring until a test
  // reads. Held keys carry over from one call to the next.
  void arrive(std::initializer_list<uint8_t> scans) {
    for (uint8_t s : scans) keyboard_interrupt(g.keyboard, s);
  }
  // Every key get_key delivers until the ring is empty.
  std::vector<int16_t> read_all() {
    std::vector<int16_t> keys;
    // The loop ends on the ring's free count and not on KEY_NONE, because a release or a modifier
    // uses up a code without delivering a character.
    while (g.keyboard.free_count != RING_SIZE) {
      const int16_t k = get_key(g);
      if (k != KEY_NONE) keys.push_back(k);
    }
    return keys;
  }

  // The platform must be declared before the game, which is constructed from it.
  testing::FakePlatform p;
  Game g{p};
  std::vector<std::string> transcript;
};

TEST_F(KeyInput, OnlyCharactersComeThrough) {
  arrive({0x1E, 0x9E, 0x1C, 0x0E, 0x39, 0x01});  // a, its release, Enter, Backspace, space, Esc
  arrive({0x48, 0x3B, 0x44, 0x4C, CTRL, ALT, LSHIFT, 0x3A, 0x54, 0x00});  // arrows, F keys, keypad
  EXPECT_EQ(read_all(), (std::vector<int16_t>{'a', 10, 8, ' ', 27}));
  EXPECT_EQ(p.screens_printed, 0);
}

TEST_F(KeyInput, CtrlAltDelRestartsOnlyWithShiftUp) {
  // Ctrl and Alt are never released here, so they are still down when the second Del comes below.
  arrive({CTRL, ALT, LSHIFT, KP_DEL, KP_DEL | RELEASE});
  EXPECT_TRUE(read_all().empty());
  EXPECT_TRUE(g.keyboard.installed);

  arrive({LSHIFT | RELEASE, KP_DEL});
  // The restart leaves get_key as an exception, so read_all never returns its keys.
  EXPECT_THROW(read_all(), ProgramEnd);
  EXPECT_FALSE(g.keyboard.installed) << "the driver is removed before the restart";
}

TEST_F(KeyInput, CtrlOrShiftWithPrtScPrintsTheScreen) {
  struct Case {
    std::vector<uint8_t> held;
    int printed;
  };
  const Case cases[] = {
      {{CTRL}, 1}, {{LSHIFT}, 1}, {{RSHIFT}, 1}, {{ALT, CTRL}, 1}, {{}, 0}, {{ALT}, 0},
  };
  for (const Case& c : cases) {
    p.screens_printed = 0;
    // Also lets go of the keys held in the case before; otherwise the empty case, which follows
    // Alt with Ctrl, would print.
    keyboard_clear(g.keyboard);
    for (uint8_t h : c.held) arrive({h});
    arrive({PRTSC, PRTSC | RELEASE, 0x15});
    // The y comes out in lower case even while Shift is held.
    EXPECT_EQ(read_all(), std::vector<int16_t>{'y'}) << "the read goes on after printing";
    EXPECT_EQ(p.screens_printed, c.printed) << "with " << c.held.size() << " held";
  }
}

TEST_F(KeyInput, WaitKeyIdlesOncePerEmptyPass) {
  p.on_idle = [](testing::FakePlatform& fp) {
    // Typed during the fifth idle, so five reads find nothing and the sixth returns the n.
    if (fp.idles == 5) fp.type_scan(0x31);  // n
  };
  EXPECT_EQ(wait_key(g), 'n');
  EXPECT_EQ(p.idles, 5u);
  EXPECT_EQ(g.keyboard.empty_reads, 5u);
}

TEST_F(KeyInput, PushedBackKeyIsReadFirstAndOnlyOnce) {
  // The b is already in the ring, yet the pushed-back key overtakes it.
  type_text(p, "b");
  push_back_key(g, 'x');
  push_back_key(g, 'a');  // one slot: replaces the x
  EXPECT_EQ(wait_key(g), 'a');
  EXPECT_EQ(g.key_pushed_back, 0);
  EXPECT_EQ(wait_key(g), 'b');
}

TEST_F(KeyInput, LowerCasingKeepsTheLowByteAndFoldsCapitalsOnly) {
  EXPECT_EQ(lower_case('A'), 'a');
  EXPECT_EQ(lower_case('Z'), 'z');
  // The characters just outside A to Z, @ below and [ above, must stay as they are.
  EXPECT_EQ(lower_case('@'), '@');
  EXPECT_EQ(lower_case('['), '[');
  // 0x141 loses its high byte and becomes 0x41, a capital A, which is then folded.
  EXPECT_EQ(lower_case(0x141), 'a');
  EXPECT_EQ(lower_case('y'), 'y');
}

TEST_F(KeyInput, AskRepeatsTheQuestionUntilAnAnswerKey) {
  struct Case {
    const char* answers;
    std::vector<uint8_t> scans;
    int16_t result;
    int times_shown;
  };
  const uint8_t x = 0x2D, y = 0x15, enter = 0x1C, five = 0x06, three = 0x04;
  // Each wrong key shows the question once more: x and Enter before the y make three showings.
  // Releases, Shift and a printed screen do not count as answers.
  const Case cases[] = {
      {"yn", {x, x | RELEASE, enter, enter | RELEASE, y, y | RELEASE}, 'y', 3},
      {"yn", {LSHIFT, y, y | RELEASE, LSHIFT | RELEASE}, 'y', 1},
      {"1234", {five, five | RELEASE, three, three | RELEASE}, '3', 2},
      {"yn", {LSHIFT, PRTSC, PRTSC | RELEASE, LSHIFT | RELEASE, y}, 'y', 1},
  };
  for (const Case& c : cases) {
    transcript.clear();
    keyboard_clear(g.keyboard);
    for (uint8_t s : c.scans) arrive({s});
    EXPECT_EQ(ask(g, Question{"Are you sure you wish to quit?", {nullptr, c.answers}}), c.result);
    EXPECT_EQ(transcript, std::vector<std::string>(static_cast<std::size_t>(c.times_shown),
                                                   "Are you sure you wish to quit?"))
        << c.answers;
  }
  // The count is not reset between cases; only the last one prints.
  EXPECT_EQ(p.screens_printed, 1);
}

TEST_F(KeyInput, AskShowsEveryLineEachTimeAndTakesAPushedBackKeyAsTheFirstTry) {
  // The q is not among the answers, so it costs one showing before the f is read from the ring.
  push_back_key(g, 'q');
  type_text(p, "f");
  EXPECT_EQ(ask(g, question::LOGS_THREE_WAYS), 'f');
  const std::vector<std::string> once = {"Does Nirra want the logs on the lean-to",
                                         "on the woodpile or on the fire?", "(L, W, or F)?"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(transcript, twice);
}

TEST_F(KeyInput, AskWithAnEmptyFirstLineLeavesABlankRowAbove) {
  type_text(p, "n");
  EXPECT_EQ(ask(g, question::SOUND), 'n');
  EXPECT_EQ(transcript, (std::vector<std::string>{"", "Do you want sound: (Y or N)?"}));
  // The question ends on the bottom row, 24, and its empty first line takes row 23.
  EXPECT_EQ(testing::row_text(g.screen, 23), "");
  EXPECT_EQ(testing::row_text(g.screen, 24), "Do you want sound: (Y or N)?");
}

}  // namespace
}  // namespace kessamoor
