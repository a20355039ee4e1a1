// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/audio/speaker_feed.h"

#include <cmath>

namespace kessamoor {

namespace {

// A silence this long (in ticks, 0.22 s) lets a new sound start again at the lowest
// latency, whatever the audio clock and the game clock have drifted apart meanwhile.
constexpr double FRESH_START_TICKS = 4;

}  // namespace

bool SpeakerFeed::push(uint32_t tick, double tick_fraction, uint16_t divisor, bool on) {
  const uint32_t tail = tail_.load(std::memory_order_relaxed);
  if (tail - head_.load(std::memory_order_acquire) == QUEUE) return false;
  queue_[tail % QUEUE] = {tick + tick_fraction, divisor, on};
  tail_.store(tail + 1, std::memory_order_release);
  return true;
}

double SpeakerFeed::sample_time(const Change& c, int64_t block_start) {
  // A sound after a silence plays one latency after the block now being filled; the
  // changes that follow keep their distance on the game clock from it.
  const bool silent = !renderer_.on() && c.tick - last_tick_ >= FRESH_START_TICKS;
  if (!anchored_ || silent) {
    anchored_ = true;
    anchor_tick_ = c.tick;
    last_tick_ = c.tick;  // once for this change, however many blocks it waits
    anchor_sample_ = static_cast<double>(block_start + latency_samples_);
  }
  double at = anchor_sample_ + tick_to_sample(c.tick - anchor_tick_);
  const auto now = static_cast<double>(renderer_.position());
  if (at < now) {
    // Too late for its moment: everything after it moves later by as much, so the
    // notes keep their lengths.
    anchor_sample_ += now - at;
    at = now;
  }
  return at;
}

void SpeakerFeed::fill(std::span<float> out) {
  const int64_t block_start = renderer_.position();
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
        renderer_.render(out.subspan(done, upto - done));
        done = upto;
      }
      renderer_.change(at, c.divisor, c.on);
    }
    last_tick_ = c.tick;
    head_.store(++head, std::memory_order_release);
  }
  renderer_.render(out.subspan(done));
}

}  // namespace kessamoor
