// The speaker through the host's audio device. (Silent until the sound output lands.)
#pragma once

#include <cstdint>

namespace kessamoor {

class SdlAudio {
 public:
  explicit SdlAudio();
  // The speaker changed at this tick (and fraction of a tick): a square wave at
  // 1,193,182 / divisor Hz while on.
  void speaker(uint32_t tick, double tick_fraction, uint16_t divisor, bool on);
};

}  // namespace kessamoor
