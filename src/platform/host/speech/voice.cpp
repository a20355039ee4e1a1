// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/voice.h"

#include "platform/host/os/module.h"

namespace kessamoor {

std::unique_ptr<Voice> open_voice(const VoiceSettings& settings, std::string& why) {
  const void* entry = module_entry(VOICE_MODULE, "kessamoor_voice_entry", why);
  if (entry == nullptr) return nullptr;
  return (*static_cast<const VoiceEntry*>(entry))(settings, why);
}

}  // namespace kessamoor
