// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/quiet_stderr.h"

namespace kessamoor {

SdlAudio::SdlAudio(bool verbose, ReadAloud* read_aloud, float gain)
    : verbose_(verbose), read_aloud_(read_aloud), gain_(gain), ramp_(gain) {
  int opened = 0;
  {
    const QuietStderr quiet(verbose);
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (opened != 0) {
    std::fprintf(stderr, "kessamoor: no sound: %s\n", SDL_GetError());
    if (read_aloud_ != nullptr) read_aloud_->heard(false);
    return;
  }
  device_ = open_device(verbose);
  if (device_ == 0) {
    std::fprintf(stderr, "kessamoor: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (read_aloud_ != nullptr) read_aloud_->heard(false);
    return;
  }
  // Its tables are worked out only for a device that plays them, before the device
  // first asks for samples.
  feed_.emplace(LATENCY_SAMPLES);
  // A line to say opens a device that rests, as a sound does.
  if (read_aloud_ != nullptr) read_aloud_->on_lines([this] { wake(); });
  SDL_PauseAudioDevice(device_, 0);
}

uint32_t SdlAudio::open_device(bool verbose) {
  SDL_AudioSpec want{};
  want.freq = AUDIO_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = BLOCK_SAMPLES;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the device wants; the renderer always sees this format.
  const QuietStderr quiet(verbose);
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

SdlAudio::~SdlAudio() {
  if (read_aloud_ != nullptr) read_aloud_->on_lines({});
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (device_ != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::give_up(const char* why, bool audio_up) {
  std::fprintf(stderr, "kessamoor: sound stopped: %s\n", why);
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  resting_ = false;
  if (read_aloud_ != nullptr) read_aloud_->heard(false);
}

// Held under a panel, the device goes as at rest (a paused one would still wake
// SDL's thread for every block); let go, it opens again where the sound stopped.
void SdlAudio::hold(bool held) {
  if (held && device_ != 0) {
    close_for_rest();
    held_ = true;
  } else if (!held && held_) {
    held_ = false;
    wake();
  }
}

void SdlAudio::lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// The audio thread has heard a second of nothing, and still nothing waits: the
// device goes, and with it SDL's thread that would wake for every block.
void SdlAudio::rest_if_quiet() {
  if (device_ == 0 || !rest_due_.load(std::memory_order_acquire)) return;
  SDL_LockAudioDevice(device_);
  const bool quiet =
      rest_due_.load() && feed_->resting() && (read_aloud_ == nullptr || read_aloud_->quiet());
  SDL_UnlockAudioDevice(device_);
  if (!quiet) return;
  close_for_rest();
  rest_due_ = false;
}

// The device goes, and SDL's audio drivers with it: ALSA's looks for new devices ten
// times a second for as long as it is up.
void SdlAudio::close_for_rest() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  resting_ = true;
}

void SdlAudio::wake() {
  if (!resting_) return;
  resting_ = false;
  woken_.asked();
  silent_samples_ = 0;
  int up = 0;
  {
    const QuietStderr quiet(verbose_);
    up = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (up != 0) {
    give_up(SDL_GetError(), false);
    return;
  }
  device_ = open_device(verbose_);
  if (device_ == 0) {
    give_up(SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::speaker(uint32_t tick, double tick_fraction, uint16_t divisor, bool on) {
  wake();
  if (device_ == 0) return;
  // A full queue: the device has stopped taking samples. A stopped device has failed;
  // a slow one only loses this change.
  if (!feed_->push(tick, tick_fraction, divisor, on) &&
      SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED)
    give_up("the audio device failed");
}

void SdlAudio::callback(void* self, uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->fill(
      std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

void SdlAudio::fill(std::span<float> out) {
  woken_.came();
  // Whether anything sounds in this block: checked before it is rendered, so that
  // a change that comes during it counts.
  const bool silent = feed_->resting() && (read_aloud_ == nullptr || read_aloud_->quiet());
  feed_->fill(out);
  ramp_.apply(out, gain_.load(std::memory_order_relaxed));
  if (read_aloud_ != nullptr) read_aloud_->mix(out);
  silent_samples_ = silent ? silent_samples_ + static_cast<int>(out.size()) : 0;
  rest_due_.store(silent_samples_ >= REST_SAMPLES, std::memory_order_release);
}

std::string SdlAudio::stats_report() const {
  return woken_.report("sound device woken after a rest");
}

}  // namespace kessamoor
