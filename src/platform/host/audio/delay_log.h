// SPDX-License-Identifier: GPL-3.0-or-later
// How long something that happens now and then took to be heard (a resting device
// woken, a line's first samples): the time it was asked for is marked on one thread,
// and the moment it came is logged on another. The last 64 times, for --stats.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kessamoor {

class DelayLog {
 public:
  // Asked for now (the first ask counts until it comes).
  void asked() {
    int64_t none = 0;
    asked_ns_.compare_exchange_strong(none, now_ns());
  }
  // It came: the time since it was asked for is logged, if it was.
  void came() {
    const int64_t asked = asked_ns_.exchange(0);
    if (asked == 0) return;
    const int n = count_.load(std::memory_order_relaxed);
    ms_[static_cast<std::size_t>(n) % ms_.size()].store(static_cast<double>(now_ns() - asked) / 1e6,
                                                        std::memory_order_relaxed);
    count_.store(n + 1, std::memory_order_release);
  }
  // "WHAT: N times, median M ms, worst W ms", or "WHAT: never", and a newline.
  std::string report(std::string_view what) const {
    const int count = count_.load(std::memory_order_acquire);
    std::vector<double> t;
    for (int i = 0; i < std::min<int>(count, static_cast<int>(ms_.size())); ++i)
      t.push_back(ms_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed));
    if (t.empty()) return std::string(what) + ": never\n";
    std::sort(t.begin(), t.end());
    char line[96];
    std::snprintf(line, sizeof line, ": %d times, median %.1f ms, worst %.1f ms\n", count,
                  t[t.size() / 2], t.back());
    return std::string(what) + line;
  }

 private:
  static int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  std::atomic<int64_t> asked_ns_{0};
  std::array<std::atomic<double>, 64> ms_{};
  std::atomic<int> count_{0};
};

}  // namespace kessamoor
