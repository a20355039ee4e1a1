// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/speech_mix.h"

#include <algorithm>

namespace kessamoor {

// Steps the speaker's gain sample by sample towards DUCKED or back to full; gain and hold outlast
// the call, so blocks join smoothly.
void SpeechMix::mix(std::span<float> io, std::span<const float> speech, bool speaking) {
  constexpr float step = (1.0f - DUCKED) / RAMP_SAMPLES;
  if (speaking) hold_ = HOLD_SAMPLES;
  for (size_t i = 0; i < io.size(); ++i) {
    // Taken before the count falls, so the last held sample still ducks.
    const bool ducked = hold_ > 0;
    if (hold_ > 0 && !speaking) --hold_;
    duck_ = ducked ? std::max(DUCKED, duck_ - step) : std::min(1.0f, duck_ + step);
    const float voice = i < speech.size() ? speech[i] * SPEECH_GAIN : 0.0f;
    io[i] = std::clamp(io[i] * duck_ + voice, -1.0f, 1.0f);
  }
}

}  // namespace kessamoor
