// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/read_aloud.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace kessamoor {

namespace {

// The voice writes this much at a time, and no more than this much of a line
// stopped by the player still plays.
constexpr std::size_t PIECE = 256;

std::chrono::microseconds samples_time(uint32_t samples) {
  return std::chrono::microseconds(samples * 1000 / 48);
}

}  // namespace

ReadAloud::ReadAloud(const VoiceSettings& settings, bool on, Opener opener)
    : settings_(settings), opener_(std::move(opener)), on_(on) {}

void ReadAloud::start() {
  // At the first line, not before: the window and the sound are open by then.
  if (on_ && !thread_.joinable()) thread_ = std::thread(&ReadAloud::run, this);
  wake_.notify_one();
}

ReadAloud::~ReadAloud() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ++generation_;
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReadAloud::take(const TextMoment& moment, bool heard) {
  const std::lock_guard lock(mutex_);
  queue_.take(moment);
  // While off (or without a voice) the queue only follows the screen, for the time
  // it is turned on.
  if (!heard || !on_ || failed_) {
    queue_.drop_all();
    return;
  }
  start();
}

void ReadAloud::toggle(uint32_t tick) {
  const std::lock_guard lock(mutex_);
  on_ = !on_;
  ++generation_;
  if (!on_) {
    queue_.drop_all();
    return;
  }
  queue_.repeat_screen(tick);
  start();
}

void ReadAloud::repeat(uint32_t tick) {
  const std::lock_guard lock(mutex_);
  if (!on_) return;
  ++generation_;
  queue_.repeat_screen(tick);
  start();
}

bool ReadAloud::push(std::span<const float> samples, uint64_t generation) {
  while (!samples.empty()) {
    if (generation_.load() != generation) return false;
    // The audio thread lets go of what the ring held before a stop; until it has,
    // what is written now would go with it.
    if (flushed_.load() != generation) {
      std::this_thread::sleep_for(samples_time(PIECE));
      continue;
    }
    const uint32_t room = RING - buffered();
    if (room < PIECE) {
      std::this_thread::sleep_for(samples_time(PIECE));
      continue;
    }
    const std::size_t n = std::min(samples.size(), PIECE);
    const uint32_t w = written_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) ring_[(w + i) & (RING - 1)] = samples[i];
    written_.store(w + static_cast<uint32_t>(n), std::memory_order_release);
    samples = samples.subspan(n);
  }
  return true;
}

void ReadAloud::run() {
  std::string why;
  const std::unique_ptr<Voice> voice = opener_(settings_, why);
  if (!voice) {
    std::fprintf(stderr, "kessamoor: no voice to read aloud: %s\n", why.c_str());
    const std::lock_guard lock(mutex_);
    failed_ = true;
    queue_.drop_all();
    return;
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // The line before has not yet nearly played out: wait until it has.
    if (const uint32_t ahead = buffered(); ahead > LOW_WATER) {
      wake_.wait_for(lock, samples_time(ahead - LOW_WATER));
      continue;
    }
    const std::optional<SpokenLine> line = queue_.next();
    const uint64_t generation = generation_.load();
    lock.unlock();
    voice->say(line->text,
               [this, generation](std::span<const float> s) { return push(s, generation); });
    lock.lock();
  }
}

void ReadAloud::mix(std::span<float> io) {
  const uint64_t generation = generation_.load();
  if (flushed_.load(std::memory_order_relaxed) != generation) {
    read_.store(written_.load(std::memory_order_acquire), std::memory_order_release);
    flushed_.store(generation, std::memory_order_relaxed);
  }
  while (!io.empty()) {
    const std::size_t n = std::min(io.size(), block_.size());
    const uint32_t r = read_.load(std::memory_order_relaxed);
    const auto have = static_cast<std::size_t>(written_.load(std::memory_order_acquire) - r);
    const std::size_t take = std::min(n, have);
    for (std::size_t i = 0; i < take; ++i) block_[i] = ring_[(r + i) & (RING - 1)];
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(take),
              block_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    read_.store(r + static_cast<uint32_t>(take), std::memory_order_release);
    mixer_.mix(io.first(n), std::span(block_).first(n), take > 0);
    io = io.subspan(n);
  }
}

}  // namespace kessamoor
