// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/game.h"
#include "support/fake_platform.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/screen_text.h"

namespace kessamoor {
namespace {

using testing::type_text;

// Checks how command keys are polled and waited for, on a game with a fake platform. key_waiting
// only looks: a key it finds stays in pushed_back_key until wait_command_key takes it. Keys that
// must arrive during a wait are typed from the on_idle hook, as the wait does not return to the
// test before it has one.
class CommandKeys : public ::testing::Test {
 protected:
  CommandKeys() {
    keyboard_install(g.keyboard);
    g.target_kind = -1;  // no fish or rabbits here
    p.max_idles = 10000;
  }
  // Declared before g, which is built on it: members are initialised in this order.
  testing::FakePlatform p;
  Game g{p};
};

TEST_F(CommandKeys, KeyWaitingHoldsTheKeyBackForTheNextRead) {
  EXPECT_EQ(key_waiting(g), 0);
  type_text(p, "u");
  EXPECT_EQ(key_waiting(g), 1);
  EXPECT_EQ(key_waiting(g), 1) << "the release is no key, the held one still waits";
  EXPECT_EQ(g.pushed_back_key, 'u');
  EXPECT_EQ(wait_command_key(g), 'u');
  EXPECT_EQ(key_waiting(g), 0) << "read once only";
}

TEST_F(CommandKeys, ASecondKeyReplacesTheFirstHeldBack) {
  type_text(p, "a");
  EXPECT_EQ(key_waiting(g), 1);
  // Without this poll a's release would still lie in the ring ahead of b.
  EXPECT_EQ(key_waiting(g), 1);  // a's release
  type_text(p, "b");
  EXPECT_EQ(key_waiting(g), 1);
  EXPECT_EQ(g.pushed_back_key, 'b');
  EXPECT_EQ(wait_command_key(g), 'b');
  // c comes only from inside the wait, so an a still kept somewhere would be returned first and
  // fail the test.
  p.on_idle = [](testing::FakePlatform& fp) {
    if (fp.idles == 3) type_text(fp, "c");
  };
  EXPECT_EQ(wait_command_key(g), 'c') << "the a is lost";
}

TEST_F(CommandKeys, WaitCommandKeyIdlesOncePerEmptyPass) {
  p.on_idle = [](testing::FakePlatform& fp) {
    // Typed in the fourth idle, so four reads find the ring empty and the fifth gets the key.
    if (fp.idles == 4) fp.type_scan(0x32);  // m
  };
  EXPECT_EQ(wait_command_key(g), 'm');
  EXPECT_EQ(p.idles, 4u);
  EXPECT_EQ(g.keyboard.empty_reads, 4u);
}

TEST_F(CommandKeys, MachineKeysAreServedWhileWaitingForACommand) {
  // A release is the press code plus 0x80: 0x37 + 0x80 = 0xB7.
  for (int s : {0x2A, 0x37, 0xB7, 0xAA})
    keyboard_interrupt(g.keyboard, static_cast<uint8_t>(s));  // Shift+PrtSc
  type_text(p, "l");
  EXPECT_EQ(wait_command_key(g), 'l');
  EXPECT_EQ(p.screens_printed, 1);
}

TEST_F(CommandKeys, TheFishKeepSwimmingWhileTheGameWaitsForAKey) {
  p.clock = 100;
  EXPECT_EQ(key_waiting(g), 0);
  EXPECT_EQ(g.target_x[1], 0) << "no targets here, nothing steps";

  g.target_kind = 1;  // fish
  g.target_clock = 0;
  EXPECT_EQ(key_waiting(g), 0);
  EXPECT_EQ(g.target_x[1], -100) << "the first poll starts them";

  // The key is held back to the twentieth idle to give the fish passes to move in.
  p.on_idle = [](testing::FakePlatform& fp) {
    if (fp.idles == 20) type_text(fp, "k");
  };
  EXPECT_EQ(wait_command_key(g), 'k');
  EXPECT_GT(g.target_x[0], 0) << "they moved on while the game waited";
}

}  // namespace
}  // namespace kessamoor
