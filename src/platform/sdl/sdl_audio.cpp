#include "platform/sdl/sdl_audio.h"

namespace kessamoor {

SdlAudio::SdlAudio() = default;

void SdlAudio::speaker(uint32_t, double, uint16_t, bool) {}

}  // namespace kessamoor
