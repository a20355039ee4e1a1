// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the pass clock written down as a script: the game is given each key as
// the script will type it back, so that the script plays back the same game.
#include "platform/host/keep/key_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/host/input/us_keys.h"
#include "platform/host/keep/script.h"

namespace kessamoor {
namespace {

constexpr uint8_t up(uint8_t scan) { return static_cast<uint8_t>(scan | SCAN_RELEASE); }
constexpr uint8_t A = 0x1E, SEMICOLON = 0x27, KP_DEL = SCAN_KP_DEL;

struct StrokeCase {
  const char* what;
  std::vector<uint8_t> from_host;  // as the host sent them, in one pass
  std::vector<std::string> lines;  // the script lines of the strokes, in turn
};

TEST(KeyRecorder, GivesTheGameEachKeyAsItsScriptLineTypesIt) {
  const StrokeCase cases[] = {
      {"Shift held over a letter",
       {SCAN_LEFT_SHIFT, A, up(A), up(SCAN_LEFT_SHIFT)},
       {"key shift+a"}},
      {"a modifier on its own is no key", {SCAN_CTRL, up(SCAN_CTRL), SCAN_LEFT_SHIFT}, {}},
      {"Ctrl+Alt+Del", {SCAN_CTRL, SCAN_ALT, KP_DEL, up(KP_DEL)}, {"key ctrl+alt+kp_del"}},
      // Ctrl over punctuation: a script types ; without it, so the game gets ; alone.
      {"Ctrl over ;", {SCAN_CTRL, SEMICOLON, up(SEMICOLON), up(SCAN_CTRL)}, {"keys ;"}},
      {"a held key repeats as whole strokes", {A, A, A, up(A)}, {"key a", "key a", "key a"}},
      {"two keys in one pass go in one a pass",
       {A, SEMICOLON, up(A), up(SEMICOLON)},
       {"key a", "keys ;"}},
  };
  for (const StrokeCase& c : cases) {
    std::ostringstream journal;
    KeyRecorder recorder(nullptr, &journal);
    for (uint8_t code : c.from_host) recorder.take(code);
    std::string expected;
    uint32_t tick = 10;
    for (const std::string& line : c.lines) {
      ASSERT_TRUE(recorder.waiting()) << c.what;
      std::vector<uint8_t> stroke = recorder.next_stroke(tick);
      Script replay = parse_script(line, "r");
      ASSERT_EQ(replay.steps.size(), 1u) << line;
      EXPECT_EQ(stroke, replay.steps[0].codes) << c.what << ": " << line;
      expected += "at " + std::to_string(tick++) + "\n" + line + "\n";
    }
    EXPECT_FALSE(recorder.waiting()) << c.what;
    EXPECT_TRUE(recorder.next_stroke(tick).empty()) << c.what;
    EXPECT_EQ(journal.str(), expected) << c.what;
  }
}

TEST(KeyRecorder, ARecordingEndsWithItsWaitAndAJournalWithTheTickOfTheClose) {
  std::ostringstream recording, journal;
  KeyRecorder recorder(&recording, &journal);
  EXPECT_TRUE(recorder.active());
  recorder.take(A);
  recorder.next_stroke(7);
  recorder.close(12);
  EXPECT_EQ(recording.str(), "at 7\nkey a\nwait 5\n");
  EXPECT_EQ(journal.str(), "at 7\nkey a\nat 12\n");
  EXPECT_FALSE(KeyRecorder(nullptr, nullptr).active());
}

}  // namespace
}  // namespace kessamoor
