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
    : settings_(settings), opener_(std::move(opener)), on_(on), queue_(settings.language) {}

void ReadAloud::start() {
  // A voice that is up and silent: how soon its line is heard (espeak-ng's own
  // start, at the first line, is not the voice's to shorten).
  if (thread_.joinable() && idle_.load() && buffered() == 0) first_sound_.asked();
  // At the first line, not before: the window and the sound are open by then.
  if (!thread_.joinable()) thread_ = std::thread(&ReadAloud::run, this);
  idle_ = false;
  wake_.notify_one();
}

void ReadAloud::woken() {
  if (wake_device_) wake_device_();
}

ReadAloud::~ReadAloud() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_saying();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReadAloud::take(const TextMoment& moment, bool heard) {
  {
    const std::lock_guard lock(mutex_);
    const std::size_t before = queue_.size();
    queue_.take(moment);
    // Without a voice or a device, or lines not to be heard, the queue only follows
    // the screen, for the repeat key and the time it is turned on. While off, only
    // the screen the repeat key asked for is said.
    if (!heard || failed_ || !device_) {
      queue_.drop_all();
      return;
    }
    if (!on_) queue_.keep_first(before);
    if (queue_.empty()) return;
    start();
  }
  woken();
}

// Under mutex_: whatever is being said stops, and the screen of text is said from
// now; false when there is nothing to say or nothing to say it.
bool ReadAloud::say_screen(uint32_t tick) {
  stop_saying();
  queue_.repeat_screen(tick);
  if (failed_ || !device_ || queue_.empty()) {
    queue_.drop_all();
    return false;
  }
  start();
  return true;
}

void ReadAloud::toggle(uint32_t tick) {
  bool saying = false;
  {
    const std::lock_guard lock(mutex_);
    on_ = !on_;
    if (on_) {
      saying = say_screen(tick);
    } else {
      stop_saying();
      queue_.drop_all();
    }
  }
  if (saying) woken();
}

void ReadAloud::repeat(uint32_t tick) {
  bool saying = false;
  {
    const std::lock_guard lock(mutex_);
    saying = say_screen(tick);
  }
  if (saying) woken();
}

void ReadAloud::heard(bool device) {
  const std::lock_guard lock(mutex_);
  device_ = device;
  if (device) return;
  stop_saying();
  queue_.drop_all();
}

bool ReadAloud::quiet() const { return idle_.load() && buffered() == 0; }

void ReadAloud::stop_saying() {
  {
    const std::lock_guard lock(room_mutex_);
    ++generation_;
  }
  room_.notify_all();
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
    if (const uint32_t ahead = buffered(); RING - ahead < PIECE) {
      // Full: the voice sleeps until half of it has played, or it is stopped.
      std::unique_lock lock(room_mutex_);
      room_.wait_for(lock, samples_time(ahead - RING / 2),
                     [&] { return generation_.load() != generation; });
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
    failed_flag_ = true;
    queue_.drop_all();
    idle_ = true;
    return;
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.empty()) idle_ = true;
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

std::string ReadAloud::stats_report() const {
  return first_sound_.report("read-aloud, a line to its first sound");
}

void ReadAloud::mix(std::span<float> io) {
  const uint64_t generation = generation_.load();
  // Stopped: what the ring holds fades out, and then goes.
  const bool stopping = flushed_.load(std::memory_order_relaxed) != generation;
  while (!io.empty()) {
    const std::size_t n = std::min(io.size(), block_.size());
    const uint32_t r = read_.load(std::memory_order_relaxed);
    const auto have = static_cast<std::size_t>(written_.load(std::memory_order_acquire) - r);
    const std::size_t take = std::min(n, have);
    for (std::size_t i = 0; i < take; ++i) block_[i] = ring_[(r + i) & (RING - 1)];
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(take),
              block_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    read_.store(r + static_cast<uint32_t>(take), std::memory_order_release);
    if (stopping) {
      constexpr float step = 1.0f / FADE_SAMPLES;
      for (std::size_t i = 0; i < n; ++i) {
        block_[i] *= fade_;
        fade_ = std::max(0.0f, fade_ - step);
      }
    }
    if (take > 0) first_sound_.came();
    mixer_.mix(io.first(n), std::span(block_).first(n), take > 0);
    io = io.subspan(n);
  }
  if (stopping && fade_ == 0.0f) {
    read_.store(written_.load(std::memory_order_acquire), std::memory_order_release);
    flushed_.store(generation, std::memory_order_relaxed);
    fade_ = 1.0f;
  }
}

}  // namespace kessamoor
