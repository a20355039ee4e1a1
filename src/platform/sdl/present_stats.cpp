// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/present_stats.h"

#include <algorithm>
#include <cstdio>

namespace kessamoor {

namespace {

// "NAME: N keys, median M ms, worst W ms", or nothing when no key was seen.
std::string latency_line(const char* name, std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  // Needs the sort above: five values give ms[2], four give the mean of ms[1] and ms[2].
  const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  char line[128];
  std::snprintf(line, sizeof line, "%s: %zu keys, median %.1f ms, worst %.1f ms\n", name, n, median,
                ms.back());
  return line;
}

}  // namespace

void PresentStats::presented(Clock::time_point now) {
  ++frames_;
  // Presses from before the pass go to the back, to be timed and erased; the rest stay waiting.
  // With a pass begun at 10 ms, presses at 8 and 12 and a frame at 15, the first is recorded as 7
  // ms and the second waits.
  const auto seen = std::partition(waiting_.begin(), waiting_.end(),
                                   [this](const Press& p) { return p.at >= pass_start_; });
  for (auto p = seen; p != waiting_.end(); ++p) {
    const double ms = std::chrono::duration<double, std::milli>(now - p->at).count();
    all_ms_.push_back(ms);
    // A walk key counts in both lists.
    if (p->walk) walk_ms_.push_back(ms);
  }
  waiting_.erase(seen, waiting_.end());
}

std::string PresentStats::report() const {
  char line[128];
  std::snprintf(line, sizeof line, "frames presented: %ld\n", frames_);
  std::string out = line;
  // Adds nothing when no key was timed, so the report then lacks that line.
  out += latency_line("key to present", all_ms_);
  out += latency_line("walk key to present", walk_ms_);
  std::snprintf(
      line, sizeof line,
      "first frame: %.1f ms after start\npeak resident memory at the first frame: %.1f MB\n",
      first_frame_ms_, first_frame_mb_);
  return out + line;
}

}  // namespace kessamoor
