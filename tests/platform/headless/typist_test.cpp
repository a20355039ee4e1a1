// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted typist: when keys enter the ring, as the game reads it or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen.h"
#include "keyboard/keyboard.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/script.h"

namespace kessamoor {
namespace {

struct Press {
  uint32_t tick;
  uint8_t scan;
  bool operator==(const Press&) const = default;
};

// A keyboard and the headless platform around a script, with a stand-in game
// that either reads the ring or is busy elsewhere.
class Typist : public ::testing::Test {
 protected:
  void start(const char* script_text, uint32_t max_ticks = 0, uint32_t first_tick = 0) {
    text = script_text;
    ASSERT_EQ(check_script(text, "t.script"), "");
    platform = std::make_unique<HeadlessPlatform>(text, "t.script", max_ticks,
                                                  std::filesystem::path{}, first_tick);
    platform->attach(screen, keyboard);
    keyboard_install(keyboard);
  }
  // A pause that does not look at the keyboard.
  void busy(int passes) {
    for (int i = 0; i < passes; ++i) platform->idle();
  }
  // Reads the ring like a key wait loop until n presses have come.
  void read_presses(std::size_t n) {
    std::size_t goal = presses.size() + n;
    while (presses.size() < goal) read_once();
  }
  void read_once() {
    int16_t code = keyboard_read_scan(keyboard);
    if (code == KEY_NONE)
      platform->idle();
    else if (!(code & 0x80))
      presses.push_back({platform->ticks(), static_cast<uint8_t>(code)});
  }
  // Reads until the run ends; returns its status.
  int read_to_end(int limit = 100000) {
    try {
      for (int i = 0; i < limit; ++i) read_once();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "the run did not end";
    return -1;
  }
  int waiting() const { return RING_SIZE - keyboard.free_count; }

  Screen screen;
  KeyboardDriver keyboard;
  std::string text;  // the script, read as the run goes
  std::unique_ptr<HeadlessPlatform> platform;
  std::vector<Press> presses;
};

TEST_F(Typist, TypesOnlyWhenTheGameFoundTheRingEmpty) {
  start("keys ab");
  busy(10);  // the game draws and pauses: the typist waits for it
  EXPECT_EQ(waiting(), 0);
  EXPECT_EQ(platform->ticks(), 10u);
  read_presses(2);
  // a as soon as the game looks; b only after a's release was read and the ring ran dry.
  EXPECT_EQ(presses, (std::vector<Press>{{11, 0x1E}, {12, 0x30}}));
}

TEST_F(Typist, KeyDoesNotComeWhileTheGameIsBusyWithThePreviousOne) {
  start("keys ab");
  read_presses(1);
  busy(40);                 // the game works on a without reading
  EXPECT_EQ(waiting(), 1);  // only a's release
  read_presses(1);
  EXPECT_EQ(presses.back(), (Press{42, 0x30}));
}

TEST_F(Typist, WaitHoldsTheNextKeyAfterTheGameFirstReadEmpty) {
  start("keys a\nwait 20\nwait 5\nkeys b");
  read_presses(2);
  // The game read a at 1 and found the ring empty at 1; the waits add up.
  EXPECT_EQ(presses, (std::vector<Press>{{1, 0x1E}, {26, 0x30}}));
}

TEST_F(Typist, AtDeliversOnTimeWhateverTheGameDoes) {
  start("at 50\nkeys a\nat 30\nkeys b");
  busy(49);
  EXPECT_EQ(waiting(), 0);
  busy(1);
  EXPECT_EQ(waiting(), 2);  // at tick 50 although the game never read the ring
  // A time already past: the key comes at the next pass.
  busy(1);
  EXPECT_EQ(waiting(), 4);
  read_presses(2);
  EXPECT_EQ(presses, (std::vector<Press>{{51, 0x1E}, {51, 0x30}}));
}

TEST_F(Typist, BurstFillsTheRingAndTheRestIsLost) {
  // 40 keys are 80 codes; the ring keeps the first 64.
  start("burst abcdefghijklmnopqrstuvwxyzabcdefghijklmn\nkeys z");
  read_once();  // the game looks once
  EXPECT_EQ(waiting(), RING_SIZE);
  read_presses(33);
  ASSERT_EQ(presses.size(), 33u);
  EXPECT_EQ(presses[0], (Press{1, 0x1E}));
  EXPECT_EQ(presses[31].tick, 1u);    // all 32 kept keys were there at once
  EXPECT_EQ(presses[31].scan, 0x21);  // the 32nd letter, f of the second round
  EXPECT_EQ(presses[32].scan, 0x2C);  // z, typed after the burst was read
}

TEST_F(Typist, EndsAtTheFirstEmptyReadAfterTheLastWait) {
  start("keys a\nwait 30");
  EXPECT_EQ(read_to_end(), 0);
  // a read at 1, the ring empty from 1: the run ends once 31 is reached.
  EXPECT_EQ(platform->ticks(), 31u);
}

TEST_F(Typist, DoesNotEndWhileTheGameIsNotReading) {
  start("keys a");
  read_presses(1);
  busy(100);  // the game ends its last command with a long pause
  EXPECT_EQ(read_to_end(), 0);
  EXPECT_EQ(platform->ticks(), 102u);
}

TEST_F(Typist, EmptyScriptEndsAtTheFirstEmptyRead) {
  start("# nothing to type\n");
  busy(5);
  EXPECT_EQ(read_to_end(), 0);
  EXPECT_EQ(platform->ticks(), 6u);
}

TEST_F(Typist, WaitsLongerThanAnyRunDoNotWrapAround) {
  start("keys a\nwait 4294967295\nwait 10\nkeys b", 5000);
  read_presses(1);
  try {
    read_presses(1);
    FAIL() << "b came after " << platform->ticks() << " ticks";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
}

// The clock is 32 bits. Started near its end (a run starts at 0): keys still come
// on time, a run still going at the last tick ends there as one out of ticks does,
// and a wait or at that could only end after it is refused at once, naming its line.
TEST_F(Typist, TheClockEndsAtItsLastTickWithoutWrapping) {
  constexpr uint32_t LAST = UINT32_MAX;
  start("keys a\nwait 50\nkeys b");
  read_presses(2);
  const std::vector<Press> from_zero = presses;
  presses.clear();
  start("keys a\nwait 50\nkeys b", 0, LAST - 200);
  read_presses(2);
  ASSERT_EQ(presses.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(presses[i], (Press{from_zero[i].tick + (LAST - 200), from_zero[i].scan}));

  start("keys a", 0, LAST - 10);
  try {
    busy(100);
    FAIL() << "the clock went on to " << platform->ticks();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
  EXPECT_EQ(platform->ticks(), LAST);

  const struct {
    const char* script;
    const char* error;
  } beyond[] = {
      {"keys a\nwait 100\n# more\nwait 100\nkeys b", "t.script:4"},
      {"keys a\nat 4294967295\nkeys b", "t.script:2"},
      {"keys a\nwait 200", "t.script:2"},  // the script's end comes after its wait
  };
  for (const auto& c : beyond) {
    start(c.script, 0, LAST - 150);
    EXPECT_EQ(read_to_end(), 2) << c.script;
    EXPECT_EQ(platform->error(), std::string(c.error) +
                                     ": the next key would come after the clock's last tick, "
                                     "4294967295 (--max-ticks ends a run sooner)");
    EXPECT_GE(platform->ticks(), LAST - 150) << c.script;
  }
}

TEST_F(Typist, MaxTicksEndsTheRunWithStatusThree) {
  start("keys a", 100);
  try {
    busy(1000);
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
  EXPECT_EQ(platform->ticks(), 100u);
}

TEST_F(Typist, RecordsTheSpeakerOnTheVirtualClock) {
  start("");
  busy(7);
  platform->speaker(1193, true);
  busy(3);
  platform->speaker(1193, false);
  ASSERT_EQ(platform->speaker_events().size(), 2u);
  EXPECT_EQ(platform->speaker_events()[0].tick, 7u);
  EXPECT_TRUE(platform->speaker_events()[0].on);
  EXPECT_EQ(platform->speaker_events()[1].tick, 10u);
  EXPECT_FALSE(platform->speaker_events()[1].on);
}

}  // namespace
}  // namespace kessamoor
