// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/voice.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host/os/module.h"
#include "platform/host/os/process.h"

namespace kessamoor {

namespace {

// A program that carries the voice's data in its own folder (the Windows zip)
// speaks with that, unless ESPEAK_DATA_PATH says otherwise; one installed uses
// the system's.
void find_voice_data_beside_the_program() {
  if (std::getenv("ESPEAK_DATA_PATH")) return;
  const std::filesystem::path dir = program_dir();
  std::error_code ec;
  if (std::filesystem::is_directory(dir / "espeak-ng-data", ec))
    set_environment("ESPEAK_DATA_PATH", dir.string().c_str());
}

}  // namespace

std::unique_ptr<Voice> open_voice(const VoiceSettings& settings, std::string& why) {
  const void* entry = module_entry(VOICE_MODULE, "kessamoor_voice_entry", why);
  if (entry == nullptr) return nullptr;
  find_voice_data_beside_the_program();
  return (*static_cast<const VoiceEntry*>(entry))(settings, why);
}

}  // namespace kessamoor
