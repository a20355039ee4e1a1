// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through the host's audio device. The game's thread hands over each
// change of the speaker with the moment of the game clock it happened at; SDL's audio
// thread renders them (SpeakerFeed) a little later, keeping their spacing exact.
// No device, or one that fails: the game plays on in silence, after one line on stderr.
// A device with nothing to play for a second is closed and SDL's audio shut down, so
// that none of SDL's audio threads nor ours wakes while nothing sounds; the next
// sound opens it again.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/host/audio/delay_log.h"
#include "platform/host/audio/speaker_feed.h"
#include "platform/host/speech/read_aloud.h"

namespace kessamoor {

class SdlAudio {
 public:
  // verbose: the audio drivers' own messages reach stderr.
  // With read_aloud, its voice is mixed over the speaker.
  // gain: how loud the speaker is heard (volume_gain).
  explicit SdlAudio(bool verbose = false, ReadAloud* read_aloud = nullptr, float gain = 1.0f);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The speaker changed at this tick (and fraction of a tick) of the game clock: a
  // square wave at 1,193,182 / divisor Hz while on. Never blocks.
  void speaker(uint32_t tick, double tick_fraction, uint16_t divisor, bool on);
  // Held: the device stops taking sound, and later goes on where it stopped, as the
  // game's clock does under a panel.
  void hold(bool held);
  // The speaker's gain from now on, reached smoothly (the voice keeps its own).
  void set_gain(float gain) { gain_.store(gain, std::memory_order_relaxed); }
  // Whether a device is open and playing (or resting, to open again at once).
  bool sounding() const { return device_ != 0 || resting_; }
  bool resting() const { return resting_; }
  // The game's thread, at every pass: a device that has had nothing to play for
  // REST_SAMPLES is closed.
  void rest_if_quiet();
  // The game's thread: something is about to sound; a resting device opens again.
  void wake();
  // How long a device took from being woken to asking for its first samples.
  std::string stats_report() const;

  // Holding the lock keeps the audio thread waiting, so that several changes handed
  // over together are rendered together (std::lock_guard works).
  void lock();
  void unlock();

  // From the first sound after a silence to the device: two blocks (10.7 ms).
  static constexpr int BLOCK_SAMPLES = 256;
  static constexpr int LATENCY_SAMPLES = 2 * BLOCK_SAMPLES;
  static constexpr int REST_SAMPLES = 48000;  // a second

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  void fill(std::span<float> out);
  // audio_up: SDL's audio is up, to be shut down with the device.
  void give_up(const char* why, bool audio_up = true);
  void close_for_rest();
  uint32_t open_device(bool verbose);

  uint32_t device_ = 0;
  bool verbose_ = false;
  bool resting_ = false;  // the game's thread: closed until the next sound
  bool held_ = false;     // the game's thread: closed under a panel
  // The audio thread's count of samples with nothing in them, and what it tells
  // the game's thread once they make a second.
  int silent_samples_ = 0;
  std::atomic<bool> rest_due_{false};
  // From a device woken to its first callback.
  DelayLog woken_;
  ReadAloud* read_aloud_ = nullptr;
  // From the game's thread to the audio thread; made once a device is open.
  std::optional<SpeakerFeed> feed_;
  // The speaker's gain: set on the game's thread, reached on the audio thread.
  std::atomic<float> gain_;
  GainRamp ramp_;
};

}  // namespace kessamoor
