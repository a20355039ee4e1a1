// SPDX-License-Identifier: GPL-3.0-or-later
// A voice that reads the game's text aloud: espeak-ng, resampled into the speaker's
// 48 kHz stream. It lives in a module of its own (kessamoor-voice.so) that is loaded
// only when read-aloud is wanted, so that other runs never map espeak-ng and the
// sound libraries it brings.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kessamoor {

struct VoiceSettings {
  // Words a minute: a little slower than espeak-ng's 175, for a child.
  int rate = 150;
  // 0 to 99; espeak-ng's own is 50.
  int pitch = 50;
  // The game's language ("en", "fr", "es", "de"): espeak-ng's voice for it reads.
  std::string language = "en";
};

constexpr int VOICE_RATE_MIN = 80, VOICE_RATE_MAX = 450;
constexpr int VOICE_PITCH_MAX = 99;

class Voice {
 public:
  virtual ~Voice() = default;
  // Says one line: `out` gets its samples (48 kHz, about -1 to 1) as they are made and
  // returns false to stop early. Lines are said one at a time, from one thread.
  virtual void say(std::string_view text,
                   const std::function<bool(std::span<const float>)>& out) = 0;
};

// What the module exports: starts espeak-ng (once a process), or gives the reason
// it cannot in `why`.
using VoiceEntry = std::unique_ptr<Voice> (*)(const VoiceSettings& settings, std::string& why);
inline constexpr const char* VOICE_MODULE = "kessamoor-voice";

// Loads the module and starts the voice: nullptr, with the reason in `why`, when the
// module, espeak-ng or its English voice is missing.
std::unique_ptr<Voice> open_voice(const VoiceSettings& settings, std::string& why);

}  // namespace kessamoor
