// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/quiet_stderr.h"

namespace kessamoor {

namespace {

// A silence this long (in ticks, 0.22 s) lets a new sound start again at the lowest
// latency, whatever the audio clock and the game clock have drifted apart meanwhile.
constexpr double FRESH_START_TICKS = 4;

}  // namespace

SdlAudio::SdlAudio(bool verbose, ReadAloud* read_aloud) : read_aloud_(read_aloud) {
  int opened = 0;
  {
    const QuietStderr quiet(verbose);
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (opened != 0) {
    std::fprintf(stderr, "kessamoor: no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AUDIO_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = BLOCK_SAMPLES;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the device wants; the renderer always sees this format.
  {
    const QuietStderr quiet(verbose);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (device_ == 0) {
    std::fprintf(stderr, "kessamoor: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Its tables are worked out only for a device that plays them, before the device
  // first asks for samples.
  renderer_.emplace();
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::give_up(const char* why) {
  std::fprintf(stderr, "kessamoor: sound stopped: %s\n", why);
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void SdlAudio::hold(bool held) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SdlAudio::lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::speaker(uint32_t tick, double tick_fraction, uint16_t divisor, bool on) {
  if (device_ == 0) return;
  const uint32_t tail = tail_.load(std::memory_order_relaxed);
  if (tail - head_.load(std::memory_order_acquire) == QUEUE) {
    // A full queue: the device has stopped taking samples. A stopped device has failed;
    // a slow one only loses this change.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) give_up("the audio device failed");
    return;
  }
  queue_[tail % QUEUE] = {tick + tick_fraction, divisor, on};
  tail_.store(tail + 1, std::memory_order_release);
}

void SdlAudio::callback(void* self, uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->fill(
      std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

double SdlAudio::sample_time(const Change& c, int64_t block_start) {
  // A sound after a silence plays one latency after the block now being filled; the
  // changes that follow keep their distance on the game clock from it.
  const bool silent = !renderer_->on() && c.tick - last_tick_ >= FRESH_START_TICKS;
  if (!anchored_ || silent) {
    anchored_ = true;
    anchor_tick_ = c.tick;
    last_tick_ = c.tick;  // once for this change, however many blocks it waits
    anchor_sample_ = static_cast<double>(block_start + LATENCY_SAMPLES);
  }
  double at = anchor_sample_ + tick_to_sample(c.tick - anchor_tick_);
  const auto now = static_cast<double>(renderer_->position());
  if (at < now) {
    // Too late for its moment: everything after it moves later by as much, so the
    // notes keep their lengths.
    anchor_sample_ += now - at;
    at = now;
  }
  return at;
}

void SdlAudio::fill(std::span<float> out) {
  const int64_t block_start = renderer_->position();
  const auto block_end = block_start + static_cast<int64_t>(out.size());
  size_t done = 0;
  uint32_t head = head_.load(std::memory_order_relaxed);
  const uint32_t tail = tail_.load(std::memory_order_acquire);
  while (head != tail) {
    const Change& c = queue_[head % QUEUE];
    const double at = sample_time(c, block_start);
    const auto before = static_cast<int64_t>(std::floor(at));
    if (before >= block_end) break;
    // An "off" with the next note's "on" right behind it is the join of two notes.
    const bool joins_next = !c.on && head + 1 != tail && queue_[(head + 1) % QUEUE].on &&
                            tick_to_sample(queue_[(head + 1) % QUEUE].tick - c.tick) < JOIN_SAMPLES;
    if (!joins_next) {
      const auto upto = static_cast<size_t>(before - block_start);
      if (upto > done) {
        renderer_->render(out.subspan(done, upto - done));
        done = upto;
      }
      renderer_->change(at, c.divisor, c.on);
    }
    last_tick_ = c.tick;
    head_.store(++head, std::memory_order_release);
  }
  renderer_->render(out.subspan(done));
  if (read_aloud_ != nullptr) read_aloud_->mix(out);
}

}  // namespace kessamoor
