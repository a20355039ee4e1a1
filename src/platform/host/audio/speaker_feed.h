// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker on its way from the game to an audio device. The game hands over
// each change of the speaker with the moment of the game clock it happened at; the
// device's callback renders them (SpeakerRenderer) a little later, keeping their
// spacing exact. The two sides may be two threads: each index has one writer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "platform/host/audio/speaker_render.h"

namespace kessamoor {

class SpeakerFeed {
 public:
  // A sound after a silence plays this many samples after the start of the block
  // being filled when it is taken.
  explicit SpeakerFeed(int latency_samples) : latency_samples_(latency_samples) {}

  // The speaker changed at this tick (and fraction of a tick) of the game clock.
  // Never blocks; false when the queue is full (the device takes no samples).
  bool push(uint32_t tick, double tick_fraction, uint16_t divisor, bool on);
  // The device's next samples, with every change that falls within them.
  void fill(std::span<float> out);
  // The device's side: no change waits and the speaker is silent, to the bit.
  bool resting() const {
    return head_.load(std::memory_order_relaxed) == tail_.load(std::memory_order_acquire) &&
           renderer_.resting();
  }

 private:
  struct Change {
    double tick;
    uint16_t divisor;
    bool on;
  };
  static constexpr uint32_t QUEUE = 1024;  // a power of two

  double sample_time(const Change& c, int64_t block_start);

  int latency_samples_;
  // Changes from the game's side (the only writer of tail_) to the device's side
  // (the only writer of head_).
  std::array<Change, QUEUE> queue_{};
  std::atomic<uint32_t> head_{0}, tail_{0};

  // The device's own: the renderer, and where on its samples the game clock's
  // ticks fall. The anchor is set again by a sound that follows a silence.
  SpeakerRenderer renderer_;
  bool anchored_ = false;
  double anchor_tick_ = 0;
  double anchor_sample_ = 0;
  double last_tick_ = 0;
};

}  // namespace kessamoor
