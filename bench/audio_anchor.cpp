// SPDX-License-Identifier: GPL-3.0-or-later
// The anchor of a resting sound device's return: the least an SDL2 program does to
// open the sound device afresh as the game does (SDL's audio brought up, 48 kHz mono
// floats in blocks of 256), five times, each after two seconds with it shut down.
// Prints the median and the worst time from asking for the device to its first
// block asked for, and to its third (the device then asks at its own pace, and a
// sound started with it has been taken).
//
//   kessamoor_audio_anchor
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Opening {
  Clock::time_point asked;
  std::atomic<int> blocks{0};
  std::array<std::atomic<int64_t>, 3> at_us{};  // each of the first three blocks
};

void callback(void* self, Uint8* stream, int bytes) {
  auto* o = static_cast<Opening*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  const int n = o->blocks.fetch_add(1);
  if (n < 3)
    o->at_us[static_cast<size_t>(n)] =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - o->asked).count();
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.1f ms, worst %.1f ms\n", what, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main() {
  std::vector<double> first, third;
  for (int i = 0; i < 5; ++i) {
    SDL_Delay(2000);
    Opening o;
    o.asked = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "audio_anchor: %s\n", SDL_GetError());
      return 1;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256;
    want.callback = &callback;
    want.userdata = &o;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      std::fprintf(stderr, "audio_anchor: %s\n", SDL_GetError());
      return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    for (int waited = 0; o.blocks.load() < 3 && waited < 5000; ++waited) SDL_Delay(1);
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    first.push_back(static_cast<double>(o.at_us[0].load()) / 1000);
    third.push_back(static_cast<double>(o.at_us[2].load()) / 1000);
  }
  report("first block", first);
  report("third block", third);
  return 0;
}
