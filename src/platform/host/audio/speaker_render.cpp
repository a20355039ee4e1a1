// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/audio/speaker_render.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "platform/host/files/output_file.h"
#include "platform/host/speech/speech_track.h"

namespace kessamoor {

namespace {

// Half the swing of the ideal square wave: about -14 dBFS, loud enough to hear over a
// room, far from the full-scale blare of a raw square wave.
constexpr double AMPLITUDE = 0.2;
// A small speaker's band: it loses the lowest bass (and any DC when a note starts or
// stops) and softens the highest harmonics.
constexpr double HIGH_PASS_HZ = 50.0;
constexpr double LOW_PASS_HZ = 5000.0;
// The edges are band-limited just below the top of the audible band.
constexpr double STEP_CUTOFF = 0.375;  // cycles per sample: 18 kHz

constexpr double pole_rc(double hz) { return 1.0 / (2.0 * std::numbers::pi * hz); }
constexpr double DT = 1.0 / AUDIO_RATE;
constexpr double HIGH_PASS_KEEP = pole_rc(HIGH_PASS_HZ) / (pole_rc(HIGH_PASS_HZ) + DT);
constexpr double LOW_PASS_GAIN = DT / (pole_rc(LOW_PASS_HZ) + DT);

double sinc(double x) {
  if (x == 0) return 1.0;
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

double blackman(double u) {  // u from 0 to 1 across the window
  return 0.42 - 0.5 * std::cos(2 * std::numbers::pi * u) +
         0.08 * std::cos(4 * std::numbers::pi * u);
}

// Values this small are silence; flushing them keeps the filters off denormals.
double flushed(double v) { return std::abs(v) < 1e-20 ? 0.0 : v; }

}  // namespace

SpeakerRenderer::SpeakerRenderer() {
  // For every sub-sample position of an edge, the band-limited impulse on the taps
  // around it; each row sums to 1, so an integrated step lands exactly at its height.
  constexpr double half = STEP_TAPS / 2.0;
  for (int j = 0; j <= PHASES; ++j) {
    const double frac = static_cast<double>(j) / PHASES;
    std::array<double, STEP_TAPS> taps{};
    double total = 0;
    for (int k = 0; k < STEP_TAPS; ++k) {
      const double x = k + 1 - frac - half;  // distance from the edge's centre
      taps[k] = 2 * STEP_CUTOFF * sinc(2 * STEP_CUTOFF * x) * blackman((x + half) / STEP_TAPS);
      total += taps[k];
    }
    for (int k = 0; k < STEP_TAPS; ++k) step_kernel_[j][k] = static_cast<float>(taps[k] / total);
  }
}

double SpeakerRenderer::half_period(bool high) const {
  // A count of 0 is the timer's 65,536; an odd count gives the high half the extra period.
  const uint32_t count = divisor_ == 0 ? 65536u : divisor_;
  const uint32_t periods = high ? (count + 1) / 2 : count / 2;
  return periods * (AUDIO_RATE / SPEAKER_CLOCK_HZ);
}

void SpeakerRenderer::add_step(double at, double delta) {
  // The step's derivative, a band-limited impulse, goes into the deltas; render()
  // integrates them back into a step.
  const double whole = std::floor(at);
  const double phase = (at - whole) * PHASES;
  const int j = std::min(static_cast<int>(phase), PHASES - 1);
  const double w = phase - j;
  const auto first = static_cast<int64_t>(whole) + 1;
  for (int k = 0; k < STEP_TAPS; ++k) {
    const double tap = (1 - w) * step_kernel_[j][k] + w * step_kernel_[j + 1][k];
    deltas_[static_cast<size_t>(first + k) & (RING - 1)] += delta * tap;
  }
}

void SpeakerRenderer::place_edges_before(double t) {
  while (on_ && next_edge_ < t) {
    const double level = high_ ? -AMPLITUDE : AMPLITUDE;
    add_step(next_edge_, level - level_);
    level_ = level;
    high_ = !high_;
    half_start_ = next_edge_;
    next_edge_ += half_period(high_);
  }
}

void SpeakerRenderer::change(double at, uint16_t divisor, bool on) {
  // Edges before position() - 1 are already placed; a later time than the next sample
  // would need edges beyond the deltas kept.
  const auto next = static_cast<double>(position_);
  at = std::clamp(at, next - 1, std::nextafter(next + 1, next));
  place_edges_before(at);
  if (on && !on_) {
    // The timer starts a new count: the wave begins with its high half.
    on_ = true;
    divisor_ = divisor;
    high_ = true;
    add_step(at, AMPLITUDE - level_);
    level_ = AMPLITUDE;
    half_start_ = at;
    next_edge_ = at + half_period(true);
  } else if (on && divisor != divisor_) {
    // A new pitch from this moment, as far through its half period as the old one was.
    const double old_half = next_edge_ - half_start_;
    const double through = old_half > 0 ? (at - half_start_) / old_half : 0.0;
    divisor_ = divisor;
    const double half = half_period(high_);
    half_start_ = at - through * half;
    next_edge_ = half_start_ + half;
  } else if (!on && on_) {
    on_ = false;
    add_step(at, -level_);
    level_ = 0;
  }
}

bool SpeakerRenderer::resting() const {
  // With no delta to come and the high-pass input steady, the next sample leaves
  // every value as it is and comes out 0.
  return !on_ && high_pass_out_ == 0 && low_pass_out_ == 0 && sum_ == high_pass_in_ &&
         flushed(sum_) == sum_ &&
         std::all_of(deltas_.begin(), deltas_.end(), [](double d) { return d == 0; });
}

void SpeakerRenderer::skip(int64_t samples) { position_ += samples; }

void SpeakerRenderer::render(std::span<float> out) {
  // A long silence costs next to nothing: once the filters have settled, the rest
  // of the block is zeros, exactly as the long way would give them.
  constexpr std::size_t CHECK_EVERY = 64;
  while (!out.empty()) {
    if (resting()) {
      std::fill(out.begin(), out.end(), 0.0f);
      skip(static_cast<int64_t>(out.size()));
      return;
    }
    const std::size_t n = std::min(out.size(), CHECK_EVERY);
    render_each(out.first(n));
    out = out.subspan(n);
  }
}

void SpeakerRenderer::render_each(std::span<float> out) {
  for (float& sample : out) {
    // Sample n needs every edge before n; later ones reach only later samples.
    place_edges_before(static_cast<double>(position_));
    double& delta = deltas_[static_cast<size_t>(position_) & (RING - 1)];
    sum_ = flushed(sum_ + delta);
    delta = 0;
    high_pass_out_ = flushed(HIGH_PASS_KEEP * (high_pass_out_ + sum_ - high_pass_in_));
    high_pass_in_ = sum_;
    low_pass_out_ = flushed(low_pass_out_ + LOW_PASS_GAIN * (high_pass_out_ - low_pass_out_));
    sample = static_cast<float>(low_pass_out_);
    ++position_;
  }
}

void GainRamp::apply(std::span<float> samples, float target) {
  constexpr float STEP = 1.0f / RAMP_SAMPLES;
  for (float& sample : samples) {
    if (gain_ < target)
      gain_ = std::min(gain_ + STEP, target);
    else if (gain_ > target)
      gain_ = std::max(gain_ - STEP, target);
    sample *= gain_;
  }
}

namespace {

// The samples of a whole run in time order, a block at a time to `take`, which
// returns false to stop there.
template <typename Take>
void render_run(std::span<const SpeakerEvent> events, uint32_t end_tick, SpeechTrack* speech,
                Take&& take) {
  SpeakerRenderer renderer;
  const int64_t total = run_samples(end_tick);
  std::array<float, 1024> block{};
  std::array<int16_t, 1024> out{};
  // A silence (no voice over it) goes out in long blocks of zeros.
  static constexpr std::array<int16_t, 32768> silence{};
  bool taking = true;
  const auto render_until = [&](int64_t end) {
    while (taking && renderer.position() < end) {
      const int64_t left = end - renderer.position();
      if (speech == nullptr && renderer.resting()) {
        const auto n = static_cast<size_t>(std::min<int64_t>(silence.size(), left));
        renderer.skip(static_cast<int64_t>(n));
        taking = take(std::span<const int16_t>(silence).first(n));
        continue;
      }
      const auto n = static_cast<size_t>(std::min<int64_t>(block.size(), left));
      renderer.render(std::span(block).first(n));
      if (speech != nullptr) speech->mix(std::span(block).first(n));
      for (size_t i = 0; i < n; ++i) {
        const double v = std::clamp(std::round(block[i] * 32767.0), -32768.0, 32767.0);
        out[i] = static_cast<int16_t>(v);
      }
      taking = take(std::span<const int16_t>(out).first(n));
    }
  };
  for (size_t i = 0; i < events.size(); ++i) {
    const SpeakerEvent& e = events[i];
    const double at = tick_to_sample(e.tick);
    const bool joins_next = !e.on && i + 1 < events.size() && events[i + 1].on &&
                            tick_to_sample(events[i + 1].tick) - at < JOIN_SAMPLES;
    if (joins_next) continue;
    const auto before = static_cast<int64_t>(std::floor(at));
    if (before >= total) break;
    render_until(before);
    renderer.change(at, e.divisor, e.on);
  }
  render_until(total);
  // The last line read aloud is heard to its end.
  while (taking && speech != nullptr && !speech->done())
    render_until(renderer.position() + static_cast<int64_t>(block.size()));
}

void put_le(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 16-bit little-endian samples, as a WAV file holds them.
void put_samples(std::vector<uint8_t>& out, std::span<const int16_t> samples) {
  const std::size_t at = out.size();
  out.resize(at + samples.size() * 2);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out.data() + at, samples.data(), samples.size() * 2);
  } else {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const auto v = static_cast<uint16_t>(samples[i]);
      out[at + 2 * i] = static_cast<uint8_t>(v);
      out[at + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
  }
}

// A WAV file's sizes are 32-bit: the data of at most this many samples fits.
constexpr int64_t MOST_WAV_SAMPLES = (int64_t{UINT32_MAX} - 36) / 2;

}  // namespace

int64_t run_samples(uint32_t end_tick) {
  return static_cast<int64_t>(std::ceil(tick_to_sample(end_tick))) + SpeakerRenderer::STEP_TAPS;
}

uint32_t most_wav_ticks() {
  auto tick = static_cast<uint32_t>(static_cast<double>(MOST_WAV_SAMPLES) / SAMPLES_PER_TICK);
  while (run_samples(tick) > MOST_WAV_SAMPLES) --tick;
  while (run_samples(tick + 1) <= MOST_WAV_SAMPLES) ++tick;
  return tick;
}

std::vector<int16_t> render_speaker(std::span<const SpeakerEvent> events, uint32_t end_tick,
                                    SpeechTrack* speech) {
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(run_samples(end_tick)));
  render_run(events, end_tick, speech, [&samples](std::span<const int16_t> block) {
    samples.insert(samples.end(), block.begin(), block.end());
    return true;
  });
  return samples;
}

std::vector<uint8_t> wav_header(int64_t samples) {
  std::vector<uint8_t> out;
  const auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  const auto data_bytes = static_cast<uint32_t>(samples * 2);
  tag("RIFF");
  put_le(out, 36 + data_bytes, 4);
  tag("WAVE");
  tag("fmt ");
  put_le(out, 16, 4);              // format chunk size
  put_le(out, 1, 2);               // PCM
  put_le(out, 1, 2);               // mono
  put_le(out, AUDIO_RATE, 4);      // samples a second
  put_le(out, AUDIO_RATE * 2, 4);  // bytes a second
  put_le(out, 2, 2);               // bytes a frame
  put_le(out, 16, 2);              // bits a sample
  tag("data");
  put_le(out, data_bytes, 4);
  return out;
}

std::vector<uint8_t> wav_bytes(std::span<const int16_t> samples) {
  std::vector<uint8_t> out = wav_header(static_cast<int64_t>(samples.size()));
  put_samples(out, samples);
  return out;
}

std::string write_speaker_wav(std::span<const SpeakerEvent> events, uint32_t end_tick,
                              const std::filesystem::path& path, SpeechTrack* speech) {
  const std::string too_long = "cannot write " + path.string() +
                               ": the sound is longer than a WAV file holds (" +
                               std::to_string(most_wav_ticks()) + " ticks)";
  if (end_tick > most_wav_ticks()) return too_long;
  OutputFile file(path);
  // The speaker's length is known; a voice may run on after it, and then the
  // header is put right at the end.
  const int64_t known = run_samples(end_tick);
  file.write(wav_header(known));
  int64_t samples = 0;
  std::vector<uint8_t> bytes;
  render_run(events, end_tick, speech, [&](std::span<const int16_t> block) {
    samples += static_cast<int64_t>(block.size());
    bytes.clear();
    put_samples(bytes, block);
    return samples <= MOST_WAV_SAMPLES && file.write(bytes);
  });
  if (samples > MOST_WAV_SAMPLES) return too_long;
  if (samples != known) file.write_at(0, wav_header(samples));
  file.commit();
  return file.error();
}

}  // namespace kessamoor
