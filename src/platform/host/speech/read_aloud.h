// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud in the window. The game's thread hands over what its text did and the
// player's toggle and repeat keys; a thread of the voice's own starts espeak-ng
// (loading it takes longer than a frame) and says each line into a ring of samples
// that the audio thread mixes over the speaker. Nothing here waits on the game, and
// the game never waits on it. The voice takes the next line only when the one before
// has nearly played out, so that a clear of the window can still let go of the rest.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "platform/host/speech/speech_mix.h"
#include "platform/host/speech/speech_queue.h"
#include "platform/host/speech/voice.h"

namespace kessamoor {

class ReadAloud {
 public:
  // Opens the voice (off the caller's thread) at the first line said.
  // `opener` is open_voice but for tests.
  using Opener = std::function<std::unique_ptr<Voice>(const VoiceSettings&, std::string&)>;
  ReadAloud(const VoiceSettings& settings, bool on, Opener opener = &open_voice);
  ~ReadAloud();
  ReadAloud(const ReadAloud&) = delete;
  ReadAloud& operator=(const ReadAloud&) = delete;

  // The game's thread. A moment not to be heard (a kept game playing its keys again)
  // only brings the screen of text up to date, for the repeat key.
  void take(const TextMoment& moment, bool heard = true);
  // Turning it on says the screen of text that is showing; off stops at once.
  void toggle(uint32_t tick);
  void repeat(uint32_t tick);
  bool on() const { return on_.load(); }

  // The audio thread: the voice over the speaker's samples in `io`.
  void mix(std::span<float> io);

  // Samples ahead of the audio thread that make the voice take its next line.
  static constexpr uint32_t LOW_WATER = 4800;  // 100 ms

 private:
  static constexpr uint32_t RING = 1u << 14;  // 0.34 s, a power of two

  void start();  // under mutex_
  void run();
  bool push(std::span<const float> samples, uint64_t generation);
  uint32_t buffered() const { return written_.load() - read_.load(); }

  VoiceSettings settings_;
  Opener opener_;
  std::atomic<bool> on_;

  std::mutex mutex_;
  std::condition_variable wake_;
  SpeechQueue queue_;      // under mutex_
  bool stopping_ = false;  // under mutex_
  bool failed_ = false;    // under mutex_: no voice could be opened
  std::thread thread_;     // started at the first time on
  // Bumped by every stop: the line being said ends, and what is in the ring goes.
  std::atomic<uint64_t> generation_{0};

  // The ring: the voice's thread writes, the audio thread reads.
  std::array<float, RING> ring_{};
  std::atomic<uint32_t> written_{0}, read_{0};
  std::atomic<uint64_t> flushed_{0};  // the generation the audio thread has emptied the ring for
  SpeechMix mixer_;                   // the audio thread's
  std::array<float, 1024> block_{};
};

}  // namespace kessamoor
