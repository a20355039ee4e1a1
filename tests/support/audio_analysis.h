// SPDX-License-Identifier: GPL-3.0-or-later
// Reading rendered speaker audio back: WAV parsing, rising zero crossings, and the
// notes they make up.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/host/audio/speaker_render.h"

namespace kessamoor::testing {

struct Wav {
  uint32_t rate = 0;
  uint16_t channels = 0;
  uint16_t bits = 0;
  std::vector<int16_t> samples;
};

inline uint32_t little(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// A canonical 44-byte-header PCM file; an empty result when it is not one.
inline Wav parse_wav(std::span<const uint8_t> b) {
  Wav w;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
      std::string(b.begin() + 36, b.begin() + 40) != "data" || little(b, 4, 4) != b.size() - 8 ||
      little(b, 40, 4) != b.size() - 44 || little(b, 20, 2) != 1) {
    return w;
  }
  w.channels = static_cast<uint16_t>(little(b, 22, 2));
  w.rate = little(b, 24, 4);
  w.bits = static_cast<uint16_t>(little(b, 34, 2));
  for (size_t i = 44; i + 1 < b.size(); i += 2) {
    w.samples.push_back(static_cast<int16_t>(little(b, i, 2)));
  }
  return w;
}

// Sub-sample times of the rising zero crossings of the wave: a crossing counts once
// the wave goes on to 2% of full scale, so the faint ringing of a band-limited edge
// around silence does not.
template <class T>
std::vector<double> rising_crossings(std::span<const T> s) {
  const double level = 0.02 * (std::is_integral_v<T> ? 32767.0 : 1.0);
  std::vector<double> out;
  double rising = -1;  // a crossing not yet confirmed, or -1
  for (size_t i = 1; i < s.size(); ++i) {
    const double a = s[i - 1], b = s[i];
    if (a <= 0 && b > 0) rising = static_cast<double>(i - 1) + a / (a - b);
    if (b <= 0) rising = -1;
    if (rising >= 0 && b > level) {
      out.push_back(rising);
      rising = -1;
    }
  }
  return out;
}

// A tone found in the audio: its first rising crossing, where its wave ends (its last
// crossing plus a period) and its frequency from the crossings between.
struct HeardNote {
  double start = 0;
  double end = 0;
  double hz = 0;
};

// Splits the crossings into runs of one period (within 1%): a rest, or the period
// across a change of pitch, ends a run; a run needs three periods to count, else the
// search moves on by one crossing (a note that stops in its low half leaves a stray
// crossing). A note that starts from silence rises from 0, not from its low half, so
// its first period looks a little longer: the second period may differ by 3%.
inline std::vector<HeardNote> heard_notes(const std::vector<double>& c, double rate) {
  std::vector<HeardNote> notes;
  size_t first = 0;
  while (first + 1 < c.size()) {
    size_t last = first + 1;  // the run so far: crossings first..last
    const auto period = [&] { return (c[last] - c[first]) / static_cast<double>(last - first); };
    while (last + 1 < c.size()) {
      const double tolerance = last == first + 1 ? 0.03 : 0.01;
      if (std::abs(c[last + 1] - c[last] - period()) > tolerance * period()) break;
      ++last;
    }
    if (last < first + 3) {
      ++first;
      continue;
    }
    notes.push_back({c[first], c[last] + period(), rate / period()});
    first = last + 1;
  }
  return notes;
}

// The level of one frequency in the samples (Goertzel), as an amplitude.
template <class T>
double tone_level(std::span<const T> s, double hz, double rate) {
  const double w = 2 * std::numbers::pi * hz / rate;
  double s1 = 0, s2 = 0;
  for (const T v : s) {
    const double s0 = static_cast<double>(v) + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return 2 * std::sqrt(power) / static_cast<double>(s.size());
}

// Checks the notes heard against the start tune: each tone at 1,193,182 / divisor Hz
// within 1%, each lasting its ticks, and the next sound starting after its ticks and
// any rest. Measured from rising crossings, a note's length is known to within a
// period (its end falls anywhere in its last one, and after a change of pitch its
// first crossing comes up to a period late); the slack allows that and a millisecond.
inline void expect_start_tune(const std::vector<HeardNote>& notes, double rate) {
  struct Expected {
    int16_t frequency;
    int ticks;
    int ticks_to_next;  // its own and the rest after it
  };
  const std::vector<Expected> expected = {{440, 3, 4}, {420, 2, 2}, {440, 3, 4}, {494, 3, 3},
                                          {554, 6, 6}, {659, 6, 7}, {587, 3, 4}, {739, 2, 2},
                                          {659, 3, 4}, {587, 3, 3}, {659, 6, 6}, {880, 5, 5}};
  const double samples_per_tick = rate * 65536.0 / SPEAKER_CLOCK_HZ;
  ASSERT_EQ(notes.size(), expected.size());
  for (size_t i = 0; i < notes.size(); ++i) {
    const Expected& e = expected[i];
    const double hz = SPEAKER_CLOCK_HZ / (1331000 / e.frequency);
    EXPECT_NEAR(notes[i].hz, hz, 0.01 * hz) << "note " << i;
    const double slack = rate / hz + rate / 1000;
    EXPECT_NEAR(notes[i].end - notes[i].start, e.ticks * samples_per_tick, slack) << "note " << i;
    if (i + 1 < notes.size()) {
      EXPECT_NEAR(notes[i + 1].start - notes[i].start, e.ticks_to_next * samples_per_tick, slack)
          << "note " << i;
    }
  }
}

// The RMS of the samples between lo and hi Hz: the sum of the DFT's bins in the band,
// each from tone_level.
template <class T>
double band_rms(std::span<const T> s, double lo, double hi, double rate) {
  const double bin = rate / static_cast<double>(s.size());
  double power = 0;
  for (double hz = std::ceil(lo / bin) * bin; hz <= hi; hz += bin) {
    const double amplitude = tone_level(s, hz, rate);
    power += amplitude * amplitude / 2;
  }
  return std::sqrt(power);
}

}  // namespace kessamoor::testing
