// SPDX-License-Identifier: GPL-3.0-or-later
// The voice of a headless run, on the virtual clock: each line starts at the tick it
// appeared, or when the voice has finished the one before, and the queue's rule is
// applied at the moments the window's text changed. espeak-ng carries a little state
// from one line to the next, so the same run in a fresh process gives the same
// samples, byte for byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/host/speech/speech_mix.h"
#include "platform/host/speech/speech_queue.h"
#include "platform/host/speech/voice.h"

namespace kessamoor {

class SpeechTrack {
 public:
  // The moments in the order they happened; both outlive the track. The lines are
  // said as the voice of `language` says them.
  SpeechTrack(std::span<const TextMoment> moments, Voice& voice, std::string language = "en");

  // Mixes the voice into the next io.size() samples of the speaker's.
  void mix(std::span<float> io);
  // Every line has been said: nothing more will sound.
  bool done() const;
  int64_t position() const { return position_; }
  // The lines said so far, for tests.
  int lines_said() const { return lines_said_; }

 private:
  void take_moments_until(int64_t sample);
  bool start_next_line();
  int64_t moment_sample(std::size_t i) const;

  std::span<const TextMoment> moments_;
  Voice& voice_;
  SpeechQueue queue_;
  SpeechMix mixer_;
  std::size_t next_moment_ = 0;
  int64_t position_ = 0;
  std::vector<float> line_;  // the line being said, and how far
  std::size_t line_at_ = 0;
  std::vector<float> block_;
  int lines_said_ = 0;
};

}  // namespace kessamoor
