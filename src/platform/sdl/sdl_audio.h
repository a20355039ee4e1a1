// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through the host's audio device. The game's thread hands over each
// change of the speaker with the moment of the game clock it happened at; SDL's audio
// thread renders them (SpeakerRenderer) a little later, keeping their spacing exact.
// No device, or one that fails: the game plays on in silence, after one line on stderr.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/host/read_aloud.h"
#include "platform/host/speaker_render.h"

namespace kessamoor {

class SdlAudio {
 public:
  // verbose: the audio drivers' own messages reach stderr.
  // With read_aloud, its voice is mixed over the speaker.
  explicit SdlAudio(bool verbose = false, ReadAloud* read_aloud = nullptr);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The speaker changed at this tick (and fraction of a tick) of the game clock: a
  // square wave at 1,193,182 / divisor Hz while on. Never blocks.
  void speaker(uint32_t tick, double tick_fraction, uint16_t divisor, bool on);
  // Held: the device stops taking sound, and later goes on where it stopped, as the
  // game's clock does under a panel.
  void hold(bool held);
  // Whether a device is open and playing.
  bool sounding() const { return device_ != 0; }

  // Holding the lock keeps the audio thread waiting, so that several changes handed
  // over together are rendered together (std::lock_guard works).
  void lock();
  void unlock();

  // From the first sound after a silence to the device: two blocks (10.7 ms).
  static constexpr int BLOCK_SAMPLES = 256;
  static constexpr int LATENCY_SAMPLES = 2 * BLOCK_SAMPLES;

 private:
  struct Change {
    double tick;
    uint16_t divisor;
    bool on;
  };
  static constexpr uint32_t QUEUE = 1024;  // a power of two

  static void callback(void* self, uint8_t* stream, int bytes);
  void fill(std::span<float> out);
  double sample_time(const Change& c, int64_t block_start);
  void give_up(const char* why);

  uint32_t device_ = 0;
  ReadAloud* read_aloud_ = nullptr;
  // Changes from the game's thread (the only writer of tail_) to the audio thread
  // (the only writer of head_).
  std::array<Change, QUEUE> queue_{};
  std::atomic<uint32_t> head_{0}, tail_{0};

  // The audio thread's own: the renderer, and where on its samples the game clock's
  // ticks fall. The anchor is set again by a sound that follows a silence.
  std::optional<SpeakerRenderer> renderer_;  // made once a device is open
  bool anchored_ = false;
  double anchor_tick_ = 0;
  double anchor_sample_ = 0;
  double last_tick_ = 0;
};

}  // namespace kessamoor
