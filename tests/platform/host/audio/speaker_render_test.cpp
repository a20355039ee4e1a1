// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/audio/speaker_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "core/game.h"
#include "sound/sound.h"
#include "support/audio_analysis.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

using testing::FakePlatform;

constexpr double RATE = AUDIO_RATE;

// The speaker events of one tune played from tick `start` on the fake clock.
std::vector<SpeakerEvent> tune_events(Tune tune, uint32_t start = 0) {
  FakePlatform platform;
  Game game{platform};
  game.sound_on = 1;
  platform.clock = start;
  play_tune(game, tune);
  std::vector<SpeakerEvent> events;
  for (const auto& c : platform.speaker_log) events.push_back({c.tick, c.divisor, c.on});
  return events;
}

TEST(SpeakerRender, TheStartTuneAsAWavFileHasEachNoteAtItsPitchForItsTicks) {
  const std::vector<uint8_t> bytes = wav_bytes(render_speaker(tune_events(start_tune, 5), 60));
  const testing::Wav wav = testing::parse_wav(bytes);
  ASSERT_EQ(wav.rate, 48000u);
  ASSERT_EQ(wav.channels, 1);
  ASSERT_EQ(wav.bits, 16);
  ASSERT_GE(wav.samples.size(), static_cast<size_t>(60 * SAMPLES_PER_TICK));

  const auto notes =
      testing::heard_notes(testing::rising_crossings(std::span<const int16_t>(wav.samples)), RATE);
  testing::expect_start_tune(notes, RATE);
  ASSERT_FALSE(notes.empty());
  // The tune starts at tick 5 (seen from its crossings, to within a period).
  EXPECT_NEAR(notes[0].start, 5 * SAMPLES_PER_TICK,
              RATE / notes[0].hz + SpeakerRenderer::STEP_TAPS);
}

// The file is written a block at a time as it is rendered, and is the same file.
TEST(SpeakerRender, WavFileStreamedIsTheWholeFile) {
  testing::TempDir d;
  const std::vector<SpeakerEvent> events = tune_events(start_tune, 5);
  ASSERT_EQ(write_speaker_wav(events, 3000, d / "a.wav"), "");
  std::ifstream in(d / "a.wav", std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(file, wav_bytes(render_speaker(events, 3000)));
}

// A WAV file's sizes are 32-bit: the longest run that fits is taken, one tick
// more is refused before anything is written.
TEST(SpeakerRender, RunTooLongForAWavFileIsRefused) {
  const uint32_t most = most_wav_ticks();
  EXPECT_LE(2 * run_samples(most) + 36, int64_t{UINT32_MAX});
  EXPECT_GT(2 * run_samples(most + 1) + 36, int64_t{UINT32_MAX});
  EXPECT_EQ(most, 814'545u);
  testing::TempDir d;
  EXPECT_EQ(write_speaker_wav({}, most + 1, d / "a.wav"),
            "cannot write " + (d / "a.wav").string() +
                ": the sound is longer than a WAV file holds (814545 ticks)");
  EXPECT_FALSE(std::filesystem::exists(d / "a.wav"));
}

struct Change {
  double at;  // sample time
  uint16_t divisor;
  bool on;
};

// Renders `samples` samples of the changes straight through the renderer (each
// sample the long way with `long_way`); `settled` tells whether it was resting at the end.
std::vector<float> render(const std::vector<Change>& changes, size_t samples, bool long_way = false,
                          bool* settled = nullptr) {
  SpeakerRenderer r;
  std::vector<float> out(samples);
  const auto render_part = [&](std::span<float> part) {
    if (long_way)
      r.render_each(part);
    else
      r.render(part);
  };
  size_t done = 0;
  for (const Change& c : changes) {
    const auto before = static_cast<size_t>(c.at);
    render_part(std::span(out).subspan(done, before - done));
    done = before;
    r.change(c.at, c.divisor, c.on);
  }
  render_part(std::span(out).subspan(done));
  if (settled != nullptr) *settled = r.resting();
  return out;
}

// A settled silence is written as zeros without working each sample out, and those
// are the very samples the long way gives: every tune in turn, the next coming as
// the last ends (a join), while it still rings (a tick on) or long after (2 s).
TEST(SpeakerRender, TheShortcutThroughASilenceGivesTheLongWaysSamplesToTheBit) {
  const Tune tunes[] = {start_tune, rattle_tune, howl_tune, silent_tune, shot_tune,
                        hit_tune,   miss_tune,   chop_tune, thirst_tune};
  const uint32_t gaps[] = {0, 1, 40};
  std::vector<Change> changes;
  uint32_t tick = 2;
  for (std::size_t i = 0; i < std::size(tunes); ++i) {
    for (const SpeakerEvent& e : tune_events(tunes[i], tick)) {
      changes.push_back({tick_to_sample(e.tick), e.divisor, e.on});
      tick = e.tick;
    }
    tick += gaps[i % std::size(gaps)];
  }
  const auto samples = static_cast<size_t>(tick_to_sample(tick + 40));
  bool settled = false;
  const std::vector<float> shortcut = render(changes, samples, false, &settled);
  const std::vector<float> long_way = render(changes, samples, true);
  const auto differ = std::mismatch(
      shortcut.begin(), shortcut.end(), long_way.begin(),
      [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); });
  EXPECT_EQ(differ.first, shortcut.end())
      << "sample " << differ.first - shortcut.begin() << " of " << samples;
  EXPECT_TRUE(settled) << "two seconds after the last note the speaker had not settled";
}

TEST(SpeakerRender, TwoNotesOfOnePitchJoinedInOneTickSoundAsOneLongNote) {
  const std::vector<SpeakerEvent> joined = {
      {3, 3025, true}, {5, 3025, false}, {5, 3025, true}, {9, 3025, false}};
  const std::vector<SpeakerEvent> single = {{3, 3025, true}, {9, 3025, false}};
  EXPECT_EQ(render_speaker(joined, 12), render_speaker(single, 12));
}

TEST(SpeakerRender, AChangeOfPitchKeepsTheWaveGoingWithoutAShortPulse) {
  // Wherever in its wave the first note ends, no half wave around the change is
  // shorter than the shorter note's, and the second note starts at its time.
  const uint16_t low = 3025, high = 1512;  // 394 Hz, 789 Hz
  const double high_half = RATE * (high / 2) / SPEAKER_CLOCK_HZ;
  for (double join = 4800; join < 4800 + 130; join += 13.7) {
    const auto out = render({{100.5, low, true}, {join, high, true}, {9600, high, false}}, 10000);
    std::vector<double> crossings;  // both ways
    for (size_t i = 1; i < out.size(); ++i) {
      if ((out[i - 1] <= 0) != (out[i] <= 0)) crossings.push_back(static_cast<double>(i));
    }
    double shortest = 1e9;
    for (size_t i = 1; i < crossings.size(); ++i) {
      if (crossings[i] > 200 && crossings[i] < 9500) {
        shortest = std::min(shortest, crossings[i] - crossings[i - 1]);
      }
    }
    EXPECT_GT(shortest, 0.9 * high_half - 1) << join;
    const auto after = testing::heard_notes(
        testing::rising_crossings(std::span<const float>(out).subspan(5000, 4000)), RATE);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].hz, SPEAKER_CLOCK_HZ / high, 0.001 * SPEAKER_CLOCK_HZ / high);
  }
}

TEST(SpeakerRender, EdgesAreBandLimitedSoHighNotesDoNotAlias) {
  // 7,018.7 Hz: a square wave's 7th harmonic, 49,131 Hz, folds down to 1,131 Hz if its
  // edges land on whole samples; band-limited steps keep it out.
  const uint16_t divisor = 170;
  const double hz = SPEAKER_CLOCK_HZ / divisor;
  const auto out = render({{10, divisor, true}}, 48000);
  const auto steady = std::span<const float>(out).subspan(4800);
  const double tone = testing::tone_level(steady, hz, RATE);
  for (double alias : {5 * hz - RATE, 7 * hz - RATE, 9 * hz - RATE}) {
    EXPECT_LT(testing::tone_level(steady, std::abs(alias), RATE), tone * 1e-3) << alias;
  }
}

TEST(SpeakerRender, SilentWhenOffAndAtAComfortableLevelWhenOn) {
  const auto out = render({{1000, 3025, true}, {1000 + 48 * 200, 3025, false}}, 48000);
  // Nothing at all before the first note (its edge's spread reaches back a little).
  for (size_t i = 0; i + SpeakerRenderer::STEP_TAPS < 1000; ++i) ASSERT_EQ(out[i], 0.0f) << i;
  // Loud enough to hear, far from a full-scale square wave.
  const float peak = *std::max_element(out.begin(), out.end());
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.5f);
  // The speaker settles to silence within 50 ms of the note's end, with no DC left.
  for (size_t i = 1000 + 48 * 250; i < out.size(); ++i) ASSERT_LT(std::abs(out[i]), 1e-4f) << i;
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

TEST(SpeakerVolume, TheVolumeIsHeardAsLoudnessAndMuteIsSilence) {
  EXPECT_EQ(volume_gain(100, false), 1.0f);
  EXPECT_EQ(volume_gain(50, false), 0.25f);
  EXPECT_EQ(volume_gain(0, false), 0.0f);
  EXPECT_EQ(volume_gain(100, true), 0.0f);
}

// The largest change from one sample to the next: a click is a jump.
float largest_step(const std::vector<float>& s, size_t from, size_t to) {
  float most = 0;
  for (size_t i = from + 1; i < to; ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
  return most;
}

TEST(SpeakerVolume, MutingInTheMiddleOfANoteFadesWithoutAClick) {
  // A 200 Hz note, muted in the middle of a half period, where the wave is flat.
  SpeakerRenderer renderer;
  std::vector<float> wave(9600);
  renderer.change(0, static_cast<uint16_t>(SPEAKER_CLOCK_HZ / 200), true);
  renderer.render(wave);
  const size_t muted_at = 4800 + 60;
  std::vector<float> faded = wave, cut = wave;
  GainRamp ramp(1.0f), instant(1.0f);
  ramp.apply(std::span(faded).first(muted_at), 1.0f);
  ramp.apply(std::span(faded).subspan(muted_at), 0.0f);
  for (size_t i = muted_at; i < cut.size(); ++i) cut[i] = 0;

  const float own = largest_step(wave, 0, muted_at);
  EXPECT_GT(largest_step(cut, muted_at - 1, muted_at + 1), own) << "a cut would not click";
  EXPECT_LE(largest_step(faded, muted_at - 1, faded.size()), own);
  // Silent within 10 ms, and it stays so.
  const size_t silent_from = muted_at + GainRamp::RAMP_SAMPLES;
  EXPECT_TRUE(std::all_of(faded.begin() + static_cast<std::ptrdiff_t>(silent_from), faded.end(),
                          [](float v) { return v == 0.0f; }));
  EXPECT_EQ(ramp.gain(), 0.0f);
}

}  // namespace
}  // namespace kessamoor
