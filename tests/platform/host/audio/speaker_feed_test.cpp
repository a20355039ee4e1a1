// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's feed counted in samples, as an audio device's callback takes them:
// how far behind the game a sound plays is a count of blocks, not a wall-clock time.
#include "platform/host/audio/speaker_feed.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "core/game.h"
#include "sound/sound.h"
#include "support/audio_analysis.h"
#include "support/fake_platform.h"

namespace kessamoor {
namespace {

constexpr int BLOCK = 256;
constexpr int LATENCY = 2 * BLOCK;

// The start tune handed over at once, as the window's game hands over a tune it
// plays: `silent_blocks` blocks taken before it, and blocks taken until it has
// ended; the samples from the first block on.
std::vector<float> feed_start_tune(int silent_blocks) {
  testing::FakePlatform fake;
  Game game{fake};
  game.sound_on = 1;
  fake.clock = 1000;
  play_tune(game, start_tune);

  SpeakerFeed feed(LATENCY);
  std::vector<float> samples(static_cast<std::size_t>(silent_blocks + 4) * BLOCK +
                             static_cast<std::size_t>(60 * SAMPLES_PER_TICK));
  std::span<float> left(samples);
  const auto take_block = [&] {
    feed.fill(left.first(BLOCK));
    left = left.subspan(BLOCK);
  };
  for (int b = 0; b < silent_blocks; ++b) take_block();
  double nudge = 0.3;  // each change a little into its tick, as a real clock gives it
  for (const auto& c : fake.speaker_log) {
    EXPECT_TRUE(feed.push(c.tick, nudge, c.divisor, c.on));
    nudge += 0.0001;
  }
  while (left.size() >= BLOCK) take_block();
  return samples;
}

TEST(SpeakerFeed, ATuneAfterSilencePlaysOneLatencyAfterTheBlockThatTakesItNoteForNote) {
  for (const int silent_blocks : {0, 1, 7}) {
    const std::vector<float> samples = feed_start_tune(silent_blocks);
    const auto notes = testing::heard_notes(
        testing::rising_crossings(std::span<const float>(samples)), AUDIO_RATE);
    testing::expect_start_tune(notes, AUDIO_RATE);
    ASSERT_FALSE(notes.empty()) << silent_blocks;
    // Its first rising crossing, within the band-limited edge's filter.
    EXPECT_NEAR(notes[0].start, silent_blocks * BLOCK + LATENCY, SpeakerRenderer::STEP_TAPS)
        << silent_blocks;
  }
}

}  // namespace
}  // namespace kessamoor
