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
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "platform/host/audio/delay_log.h"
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
  // Turning it on says the screen of text that is showing; off stops, fading out
  // over FADE_SAMPLES. The repeat key says the screen again, once even while off.
  void toggle(uint32_t tick);
  void repeat(uint32_t tick);
  bool on() const { return on_.load(); }
  // Whether a voice could not be opened (the first line said finds out).
  bool failed() const { return failed_flag_.load(); }

  // The game's thread: whether a sound device takes the voice's samples. Without
  // one, lines are let go as they come, and the voice's thread waits for nothing.
  void heard(bool device);
  // Told on the game's thread whenever lines wait to be said, so that a sound
  // device that rests can open again.
  void on_lines(std::function<void()> wake) { wake_device_ = std::move(wake); }
  // Nothing waits, is being said or still plays.
  bool quiet() const;

  // The audio thread: the voice over the speaker's samples in `io`.
  void mix(std::span<float> io);

  // From a line asked for while the voice was silent to its first samples mixed,
  // for --stats.
  std::string stats_report() const;

  // Samples ahead of the audio thread that make the voice take its next line.
  static constexpr uint32_t LOW_WATER = 4800;  // 100 ms
  // A voice stopped in the middle of a word fades out over this long (10 ms), as
  // the speaker's sound does, so as not to click.
  static constexpr int FADE_SAMPLES = 480;

 private:
  static constexpr uint32_t RING = 1u << 14;  // 0.34 s, a power of two

  void start();                    // under mutex_
  void woken();                    // after mutex_, when lines wait
  bool say_screen(uint32_t tick);  // under mutex_
  void stop_saying();              // the line being said ends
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
  bool device_ = true;     // under mutex_: a sound device takes the samples
  std::atomic<bool> failed_flag_{false};
  // Nothing waits or is being said: set by the voice's thread, cleared with lines.
  std::atomic<bool> idle_{true};
  std::function<void()> wake_device_;
  // From lines that came to a silent voice to their first samples mixed.
  DelayLog first_sound_;
  std::thread thread_;  // started at the first time on
  // Bumped by every stop: the line being said ends, and what is in the ring goes.
  std::atomic<uint64_t> generation_{0};
  // The voice waits here for room in the ring, or for a stop.
  std::mutex room_mutex_;
  std::condition_variable room_;

  // The ring: the voice's thread writes, the audio thread reads.
  std::array<float, RING> ring_{};
  std::atomic<uint32_t> written_{0}, read_{0};
  std::atomic<uint64_t> flushed_{0};  // the generation the audio thread has emptied the ring for
  SpeechMix mixer_;                   // the audio thread's
  float fade_ = 1.0f;                 // the audio thread's: the voice's gain while it stops
  std::array<float, 1024> block_{};
};

}  // namespace kessamoor
