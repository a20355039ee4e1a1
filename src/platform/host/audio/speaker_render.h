// SPDX-License-Identifier: GPL-3.0-or-later
// The PC speaker as sound. While it is on, the speaker's timer makes a square wave at
// 1,193,182 / divisor Hz; here that wave is rendered at 48 kHz with every edge a
// band-limited step (so high notes do not alias into a whine), through a gentle
// band-pass like a small speaker's, at a comfortable volume. No host library: the SDL
// audio device and the headless --dump-audio both render through this.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kessamoor {

class SpeechTrack;

// One change of the speaker, at the tick of the clock it came.
struct SpeakerEvent {
  uint32_t tick = 0;  // virtual clock when the speaker changed
  uint16_t divisor = 0;
  bool on = false;
};

constexpr int AUDIO_RATE = 48000;
constexpr double SPEAKER_CLOCK_HZ = 1193182.0;
// A clock tick is 65,536 periods of the speaker's timer.
constexpr double SAMPLES_PER_TICK = 65536.0 * AUDIO_RATE / SPEAKER_CLOCK_HZ;
// An "off" followed this closely (in samples, 1 ms) by an "on" is the join between two
// notes of a tune: the wave runs on into the next note without a break or a click.
constexpr double JOIN_SAMPLES = AUDIO_RATE / 1000.0;

constexpr double tick_to_sample(double tick) { return tick * SAMPLES_PER_TICK; }

class SpeakerRenderer {
 public:
  SpeakerRenderer();

  // The speaker changes at sample time `at` (samples since the first one rendered,
  // with a fraction). Changes come in time order, each within the sample about to be
  // rendered: render the samples before floor(at) first. An "on" while already on
  // changes the pitch at that moment and keeps the wave going.
  void change(double at, uint16_t divisor, bool on);
  // The next out.size() samples, between -1 and 1.
  void render(std::span<float> out);
  // The index of the next sample render() produces.
  int64_t position() const { return position_; }
  bool on() const { return on_; }
  // Off, and every filter settled: each sample from here to the next change is
  // exactly 0, so render() need not work them out one by one.
  bool resting() const;
  // Passes over samples while resting(): they are all 0.
  void skip(int64_t samples);
  // What render() gives, each sample worked out the long way: render()'s shortcut
  // through a silence must give exactly this.
  void render_each(std::span<float> out);

  // Each edge is spread over this many samples, centred on their middle: the output
  // comes this many samples (0.33 ms) after its events.
  static constexpr int STEP_TAPS = 32;
  static constexpr int STEP_DELAY = STEP_TAPS / 2;

 private:
  static constexpr int PHASES = 64;  // sub-sample positions of an edge
  static constexpr int RING = 64;    // deltas still to come, a power of two > STEP_TAPS + 2

  void place_edges_before(double t);
  void add_step(double at, double delta);
  double half_period(bool high) const;

  std::array<std::array<float, STEP_TAPS>, PHASES + 1> step_kernel_{};
  std::array<double, RING> deltas_{};
  int64_t position_ = 0;
  double level_ = 0;  // the ideal wave: 0 off, +-AMPLITUDE on
  double sum_ = 0;    // the band-limited wave, integrated from deltas_
  double high_pass_in_ = 0, high_pass_out_ = 0, low_pass_out_ = 0;
  bool on_ = false;
  bool high_ = false;  // in the high half of the square wave
  uint16_t divisor_ = 0;
  double half_start_ = 0;  // when the current half period began
  double next_edge_ = 0;   // when it ends
};

// How loud the speaker is heard: the volume the player chose, from 0 to 100, as
// loudness (so the gain goes with its square), and nothing while muted.
constexpr float volume_gain(int volume, bool mute) {
  if (mute || volume <= 0) return 0.0f;
  const float v = static_cast<float>(volume < 100 ? volume : 100) / 100.0f;
  return v * v;
}

// A new gain is reached over 10 ms, not at once: a jump in the middle of a note
// would be heard as a click.
class GainRamp {
 public:
  explicit GainRamp(float gain) : gain_(gain) {}
  // Scales the samples, moving the gain toward the target on the way.
  void apply(std::span<float> samples, float target);
  float gain() const { return gain_; }

  static constexpr int RAMP_SAMPLES = AUDIO_RATE / 100;

 private:
  float gain_;
};

// The speaker of a whole headless run on the virtual clock, to its last tick and a
// little after, as 16-bit samples. The same events give the same samples.
// With `speech`, the text read aloud is mixed in, and the samples go on until its
// last line has been said.
std::vector<int16_t> render_speaker(std::span<const SpeakerEvent> events, uint32_t end_tick,
                                    SpeechTrack* speech = nullptr);
// How many samples the speaker alone gives.
int64_t run_samples(uint32_t end_tick);

// A RIFF WAVE file of 48 kHz mono 16-bit samples: its header, and the whole file.
std::vector<uint8_t> wav_header(int64_t samples);
std::vector<uint8_t> wav_bytes(std::span<const int16_t> samples);
// The longest run whose sound a WAV file holds: its sizes are 32-bit.
uint32_t most_wav_ticks();
// The sound of a run (as render_speaker) rendered straight into a WAV file, a
// block at a time; empty, or the line that says what went wrong. A run longer than
// most_wav_ticks() is refused before anything is written.
std::string write_speaker_wav(std::span<const SpeakerEvent> events, uint32_t end_tick,
                              const std::filesystem::path& path, SpeechTrack* speech = nullptr);

}  // namespace kessamoor
