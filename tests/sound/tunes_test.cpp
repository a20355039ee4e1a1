// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "core/game.h"
#include "sound/sound.h"
#include "support/fake_platform.h"

namespace kessamoor {
namespace {

using testing::FakePlatform;
using Change = FakePlatform::SpeakerChange;

constexpr int16_t R = 32767;  // a rest

struct TuneCase {
  const char* name;
  Tune tune;
  std::vector<int16_t> pairs;  // without the end pair
};

TEST(Tunes, HoldExactlyTheirNotesAndEndWithTheEndPair) {
  const std::vector<TuneCase> cases = {
      {"start", start_tune, {440, 3, R, 1, 420, 2, 440, 3, R, 1, 494, 3, 554, 6, 659, 6, R, 1,
                             587, 3, R, 1, 739, 2, 659, 3, R, 1, 587, 3, 659, 6, 880, 5}},
      {"rattle", rattle_tune, {130, 2, 139, 2, 146, 2, 139, 2, 130, 2, 139, 2,
                               146, 2, 139, 2, 130, 2, 139, 2, 146, 2, 139, 2}},
      {"howl", howl_tune, {400, 2, 410, 2, 420, 2, 430, 2, 440, 2, 450, 2, 460, 2, 470, 2,
                           480, 2, 490, 2, 500, 2, 510, 2, 520, 2, 510, 2, 500, 2, 490, 2,
                           480, 2, 470, 2, 460, 2, 450, 2, 440, 2, 430, 2, 420, 2}},
      {"silent", silent_tune, {}},
      {"shot", shot_tune, {440, 2, 392, 2, 370, 2, 330, 2}},
      {"hit", hit_tune, {587, 2}},
      {"miss", miss_tune, {147, 2}},
      {"chop", chop_tune, {220, 4}},
      {"thirst", thirst_tune, {294, 7}},
  };
  for (const auto& c : cases) {
    std::vector<int16_t> expected = c.pairs;
    expected.insert(expected.end(), {-1, -1});
    EXPECT_EQ(std::vector<int16_t>(c.tune.begin(), c.tune.end()), expected) << c.name;
  }
}

struct SoundTest : ::testing::Test {
  FakePlatform platform;
  Game game{platform};
  SoundTest() {
    game.sound_on = 1;
    platform.max_idles = 100000;
  }
};

// What the speaker should do for a tune that starts at `tick`: every tone switched on
// when its note starts and off when it ends, the next note on in the same tick.
std::vector<Change> expected_changes(Tune tune, uint32_t tick) {
  std::vector<Change> out;
  for (size_t i = 0; tune[i] >= 0; i += 2) {
    const auto length = static_cast<uint32_t>(tune[i + 1]);
    if (tune[i] != R) {
      const auto divisor = static_cast<uint16_t>(1331000 / tune[i]);
      out.push_back({tick, divisor, true});
      out.push_back({tick + length, divisor, false});
    }
    tick += length;
  }
  return out;
}

void expect_same(const std::vector<Change>& got, const std::vector<Change>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].tick, want[i].tick) << "change " << i;
    EXPECT_EQ(got[i].divisor, want[i].divisor) << "change " << i;
    EXPECT_EQ(got[i].on, want[i].on) << "change " << i;
  }
}

TEST_F(SoundTest, TunesSoundEachNoteForItsTicksWithRestsLeavingTheSpeakerAlone) {
  for (Tune tune : {start_tune, rattle_tune, howl_tune, shot_tune, chop_tune}) {
    platform.speaker_log.clear();
    const uint32_t start = platform.clock;
    play_tune(game, tune);
    expect_same(platform.speaker_log, expected_changes(tune, start));
  }
  // The start tune is 50 ticks long, a rest of 1 tick between some of its notes.
  platform.clock = 0;
  play_tune(game, start_tune);
  EXPECT_EQ(platform.clock, 50u);
  EXPECT_EQ(platform.speaker_log.back().tick, 50u);
}

TEST_F(SoundTest, PitchIsTheTimerDivisorOfTheFrequencyValue) {
  const struct {
    int16_t frequency;
    uint16_t divisor;
  } cases[] = {{440, 3025}, {880, 1512}, {130, 10238}, {21, 63380}, {32766, 40}};
  for (const auto& c : cases) {
    platform.speaker_log.clear();
    play_note(game, c.frequency, 1);
    ASSERT_EQ(platform.speaker_log.size(), 2u) << c.frequency;
    EXPECT_EQ(platform.speaker_log[0].divisor, c.divisor) << c.frequency;
    EXPECT_TRUE(platform.speaker_log[0].on);
    EXPECT_FALSE(platform.speaker_log[1].on);
  }
}

TEST_F(SoundTest, WithSoundOffNoTuneTakesTimeButANoteStillSounds) {
  game.sound_on = 0;
  for (Tune tune : {start_tune, rattle_tune, howl_tune, thirst_tune}) play_tune(game, tune);
  EXPECT_EQ(platform.idles, 0u);
  EXPECT_TRUE(platform.speaker_log.empty());

  play_note(game, 205, 2);  // the closing show's notes ignore sound_on
  EXPECT_EQ(platform.clock, 2u);
  EXPECT_EQ(platform.speaker_log.size(), 2u);
}

TEST_F(SoundTest, TheSilentTuneAndRestsOnlyWait) {
  play_tune(game, silent_tune);
  EXPECT_EQ(platform.idles, 0u);

  // A rest, and frequencies the timer cannot sound (they would divide by zero or
  // overflow its 16 bits), wait their ticks in silence.
  for (int16_t frequency : {int16_t{32767}, int16_t{0}, int16_t{20}, int16_t{-5}}) {
    const uint32_t start = platform.clock;
    play_note(game, frequency, 4);
    EXPECT_EQ(platform.clock - start, 4u) << frequency;
  }
  EXPECT_TRUE(platform.speaker_log.empty());
}

TEST_F(SoundTest, ANoteLastsItsTicksAcrossTheWrapOfTheLowWord) {
  for (uint32_t start : {65534u, 0x1FFFFu, 0xFFFFFFFEu}) {
    platform.clock = start;
    platform.speaker_log.clear();
    play_note(game, 440, 3);
    ASSERT_EQ(platform.speaker_log.size(), 2u);
    EXPECT_EQ(platform.speaker_log[0].tick, start);
    EXPECT_EQ(platform.speaker_log[1].tick, start + 3u) << start;
  }
}

TEST_F(SoundTest, TheWaitPollsTheClockAndIdlesOncePerPass) {
  // A clock that moves one tick every third idle: a note of 5 ticks takes 15 passes.
  platform.on_idle = [](FakePlatform& p) {
    if (p.idles % 3 != 0) --p.clock;
  };
  play_note(game, 440, 5);
  EXPECT_EQ(platform.clock, 5u);
  EXPECT_EQ(platform.idles, 15u);
}

}  // namespace
}  // namespace kessamoor
