// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kessamoor {
namespace {

// Codes count only after keyboard_install, so a test that needs a working ring starts from this
// driver, returned by value and shared with no other test.
KeyboardDriver installed_driver() {
  KeyboardDriver k;
  keyboard_install(k);
  return k;
}

// Reads until KEY_NONE, so the last read finds the ring empty and adds one to empty_reads. Taking
// the codes out also applies any modifier presses and releases among them.
std::vector<int16_t> drain_scans(KeyboardDriver& k) {
  std::vector<int16_t> out;
  for (int16_t s = keyboard_read_scan(k); s != KEY_NONE; s = keyboard_read_scan(k))
    out.push_back(s);
  return out;
}

TEST(KeyboardRing, HoldsSixtyFourCodesInOrderAndDropsTheRest) {
  KeyboardDriver k = installed_driver();
  // Codes 1 to 70 arrive with nobody reading. The first 64 fill the ring and 65 to 70 are lost, so
  // a full ring drops the newest code and never overwrites an older one.
  for (int i = 0; i < 70; ++i) keyboard_interrupt(k, static_cast<uint8_t>(i + 1));
  EXPECT_EQ(k.free_count, 0);

  const std::vector<int16_t> got = drain_scans(k);
  ASSERT_EQ(got.size(), 64u);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(got[i], i + 1);
  EXPECT_EQ(k.free_count, RING_SIZE);
}

TEST(KeyboardRing, KeepsOrderAcrossTheWrapAndCountsFreeSlots) {
  KeyboardDriver k = installed_driver();
  // Both counters are bytes and wrap from 255 to 0 together. The 740 codes sent therefore cover
  // every byte value, releases and prefixes included, and the raw read must return each one
  // unchanged.
  uint8_t next_in = 0;
  uint8_t next_out = 0;
  // Uneven batches so the indices wrap at different points.
  for (int round = 0; round < 20; ++round) {
    // With 64 slots, the second batch of 37 already runs past the end of the ring (37 + 37 = 74),
    // and later rounds cross it at other offsets.
    for (int i = 0; i < 37; ++i) keyboard_interrupt(k, next_in++);
    EXPECT_EQ(k.free_count, RING_SIZE - 37);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(keyboard_read_scan(k), next_out++);
  }
  EXPECT_EQ(keyboard_read_scan(k), KEY_NONE);
}

TEST(KeyboardRing, FullRingTakesCodesAgainOnceOneIsRead) {
  KeyboardDriver k = installed_driver();
  for (int i = 0; i < 64; ++i) keyboard_interrupt(k, 0x10);
  keyboard_interrupt(k, 0x20);  // dropped
  EXPECT_EQ(keyboard_read_scan(k), 0x10);
  keyboard_interrupt(k, 0x30);  // goes into the slot just freed
  // What remains is 63 times 0x10 and then 0x30. The dropped 0x20 does not come back when a slot
  // is freed.
  const std::vector<int16_t> rest = drain_scans(k);
  ASSERT_EQ(rest.size(), 64u);
  EXPECT_EQ(rest.back(), 0x30);
}

TEST(KeyboardDriverState, CodesAreDroppedUnlessInstalledAndInstallClears) {
  KeyboardDriver k;
  keyboard_interrupt(k, 0x1E);
  EXPECT_EQ(keyboard_read_scan(k), KEY_NONE);

  keyboard_install(k);
  keyboard_interrupt(k, 0x1D);  // Ctrl down
  keyboard_interrupt(k, 0x1E);
  EXPECT_EQ(keyboard_read_scan(k), 0x1D);
  EXPECT_EQ(keyboard_modifiers(k), MOD_CTRL);

  // Removing stops new codes from entering, but those already queued can still be read: 0x1E comes
  // out below, 0x1F does not.
  keyboard_remove(k);
  keyboard_interrupt(k, 0x1F);  // not captured any more
  EXPECT_EQ(keyboard_modifiers(k), MOD_CTRL) << "remove leaves the state alone";
  EXPECT_EQ(keyboard_read_scan(k), 0x1E);
  EXPECT_EQ(keyboard_read_scan(k), KEY_NONE);

  keyboard_interrupt(k, 0x20);
  // A second install starts afresh: the Ctrl bit still held from before is cleared, and 0x20, sent
  // while the driver was removed, is not in the ring.
  keyboard_install(k);
  keyboard_interrupt(k, 0x21);
  EXPECT_EQ(keyboard_modifiers(k), 0);
  EXPECT_EQ(drain_scans(k), std::vector<int16_t>{0x21});
}

// KEY_NONE from keyboard_read_key has two meanings: the ring was empty, or the code taken out
// stands for no key. Only the first raises empty_reads.
TEST(KeyboardDriverState, CountsEveryReadThatFindsTheRingEmpty) {
  KeyboardDriver k = installed_driver();
  EXPECT_EQ(keyboard_read_key(k), KEY_NONE);
  keyboard_interrupt(k, 0x1E);
  keyboard_interrupt(k, 0x9E);
  EXPECT_EQ(keyboard_read_key(k), 'a');
  EXPECT_EQ(keyboard_read_key(k), KEY_NONE);  // the release: not an empty read
  EXPECT_EQ(k.empty_reads, 1u);
  EXPECT_EQ(keyboard_read_scan(k), KEY_NONE);
  EXPECT_EQ(k.empty_reads, 2u);
}

// The table as the keyboard is laid out, written independently of the driver's.
std::array<uint8_t, 128> expected_table() {
  std::array<uint8_t, 128> t{};
  // Positions not set below keep 0xFF, for example 0x54 to 0x7F.
  t.fill(0xFF);
  auto put = [&](int first, std::string_view keys) {
    for (char c : keys) t[static_cast<std::size_t>(first++)] = static_cast<uint8_t>(c);
  };
  // Both ends are included: 0x47 to 0x53 is 13 codes and gives 0xA0 to 0xAC.
  auto put_run = [&](int first, int last, int code) {
    for (int s = first; s <= last; ++s)
      t[static_cast<std::size_t>(s)] = static_cast<uint8_t>(code++);
  };
  t[0x00] = 0x00;
  t[0x01] = 0x1B;
  put(0x02, "1234567890-=\b\tqwertyuiop[]\n");
  t[0x1D] = 0x81;
  put(0x1E, "asdfghjkl;'`");
  t[0x2A] = 0x82;
  put(0x2B, "\\zxcvbnm,./");
  t[0x36] = 0x83;
  t[0x37] = 0x84;
  t[0x38] = 0x85;
  t[0x39] = ' ';
  t[0x3A] = 0x86;
  put_run(0x3B, 0x43, 0xC1);  // F1..F9
  t[0x44] = 0xC0;             // F10
  t[0x45] = 0x87;
  t[0x46] = 0x88;
  put_run(0x47, 0x53, 0xA0);  // the keypad
  return t;
}

TEST(ScanToKey, MatchesTheKeyboardLayoutForEveryCode) {
  const std::array<uint8_t, 128> want = expected_table();
  for (int s = 0; s < 128; ++s) {
    EXPECT_EQ(scan_to_key[s], want[s]) << "scan code 0x" << std::hex << s;
  }
}

// A code of 0x80 or more yields KEY_NONE, while a low code without a key, such as 0x60, yields the
// table's 0xFF.
TEST(KeyboardReadKey, TranslatesPressesAndConsumesEveryHighByteAsNoKey) {
  struct Case {
    uint8_t scan;
    int16_t key;
  };
  const Case cases[] = {
      {0x1C, 0x0A},     {0x44, 0xC0}, {0x47, 0xA0}, {0x53, 0xAC},
      {0x10, 'q'},      {0x00, 0x00}, {0x60, 0xFF}, {0x9C, KEY_NONE},  // Enter's release
      {0xE0, KEY_NONE},                                                // extended-key prefix
  };
  for (const Case& c : cases) {
    KeyboardDriver k = installed_driver();
    keyboard_interrupt(k, c.scan);
    EXPECT_EQ(keyboard_read_key(k), c.key) << "scan 0x" << std::hex << int{c.scan};
    EXPECT_EQ(k.free_count, RING_SIZE) << "the code is taken out either way";
  }
}

// One press and release of the arrow takes four reads, and only the second gives a key. A caller
// that stops at the first KEY_NONE would leave the arrow in the ring.
TEST(KeyboardReadKey, ExtendedArrowArrivesAsItsKeypadCode) {
  KeyboardDriver k = installed_driver();
  for (int b : {0xE0, 0x48, 0xE0, 0xC8})
    keyboard_interrupt(k, static_cast<uint8_t>(b));  // up arrow
  EXPECT_EQ(keyboard_read_key(k), KEY_NONE);
  EXPECT_EQ(keyboard_read_key(k), 0xA1);
  EXPECT_EQ(keyboard_read_key(k), KEY_NONE);
  EXPECT_EQ(keyboard_read_key(k), KEY_NONE);
  EXPECT_EQ(k.free_count, RING_SIZE);
}

TEST(KeyboardModifiers, FollowTheCodesAsTheyAreTakenOut) {
  KeyboardDriver k = installed_driver();
  keyboard_interrupt(k, 0x2A);  // left Shift down
  keyboard_interrupt(k, 0x15);  // y
  EXPECT_EQ(keyboard_modifiers(k), 0) << "arrival alone changes nothing";
  EXPECT_EQ(keyboard_read_key(k), 0x82);  // the Shift key has a code of its own
  EXPECT_EQ(keyboard_modifiers(k), MOD_SHIFT);
  EXPECT_EQ(keyboard_read_key(k), 'y') << "Shift never changes the code";

  struct Step {
    uint8_t scan;
    uint16_t after;
  };
  // The rows build on each other and start with left Shift held from above. A release is the press
  // code plus 0x80, so 0x2A is undone by 0xAA. Both Shift keys share one bit, so that release
  // clears it although 0x36 has not been released.
  const Step steps[] = {
      {0x36, MOD_SHIFT},  // right Shift down too
      {0xAA, 0},          // left up: the shared bit goes
      {0x1D, MOD_CTRL},
      {0x38, MOD_CTRL | MOD_ALT},
      {0x36, MOD_CTRL | MOD_ALT | MOD_SHIFT},
      {0xB6, MOD_CTRL | MOD_ALT},
      {0x9D, MOD_ALT},
      {0xB8, 0},
  };
  for (const Step& s : steps) {
    keyboard_interrupt(k, s.scan);
    // The returned code is not needed, but the read is: modifiers change only when a code leaves
    // the ring.
    keyboard_read_scan(k);
    EXPECT_EQ(keyboard_modifiers(k), s.after) << "after 0x" << std::hex << int{s.scan};
  }
}

TEST(KeyboardModifiers, ClearForgetsAHeldCtrlUntilItsPressComesAgain) {
  KeyboardDriver k = installed_driver();
  keyboard_interrupt(k, 0x1D);
  keyboard_read_scan(k);
  keyboard_interrupt(k, 0x1E);
  // Clearing drops the waiting 0x1E along with the Ctrl bit but leaves the driver installed, so
  // the next press is still taken.
  keyboard_clear(k);
  EXPECT_EQ(keyboard_modifiers(k), 0);
  EXPECT_EQ(keyboard_read_scan(k), KEY_NONE);
  keyboard_interrupt(k, 0x1D);
  keyboard_read_scan(k);
  EXPECT_EQ(keyboard_modifiers(k), MOD_CTRL);
}

}  // namespace
}  // namespace kessamoor
