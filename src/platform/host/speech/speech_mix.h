// SPDX-License-Identifier: GPL-3.0-or-later
// The voice over the speaker in one 48 kHz stream: while a line is said the tunes
// step down a little (gently, over 20 ms, and back up a moment after the voice
// ends), and the two together stay inside full scale. The window's audio thread and
// the headless renderer mix through this.
#pragma once

#include <cstdint>
#include <span>

namespace kessamoor {

class SpeechMix {
 public:
  // The speaker's samples in `io`; `speech` the voice's for the same moments (the
  // same length), and whether a line is being said in them.
  void mix(std::span<float> io, std::span<const float> speech, bool speaking);

  // espeak-ng peaks near -3 dBFS and the speaker near -12 dBFS; at these gains the
  // sum peaks below -1 dBFS, so nothing clips.
  static constexpr float SPEECH_GAIN = 1.0f;
  static constexpr float DUCKED = 0.5f;
  static constexpr int RAMP_SAMPLES = 960;    // 20 ms
  static constexpr int HOLD_SAMPLES = 14400;  // 0.3 s: the pause between two lines

 private:
  float duck_ = 1.0f;
  int hold_ = 0;
};

}  // namespace kessamoor
