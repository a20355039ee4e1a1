// SPDX-License-Identifier: GPL-3.0-or-later
// The window's figures for --stats: frames presented, how soon a key press is
// seen, and how soon the first frame was.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kessamoor {

class PresentStats {
 public:
  using Clock = std::chrono::steady_clock;

  // A pass of a wait loop begins: the game has done what it does with the keys
  // that came before.
  void pass_started(Clock::time_point t) { pass_start_ = t; }
  // A key press reached the game's ring; walk: one of the keys that move Nirra,
  // whose steps are meant to show within a display frame.
  void key_pressed(Clock::time_point t, bool walk) { waiting_.push_back({t, walk}); }
  // A frame was presented. It shows the effect of every key that came before this
  // pass began; a key that came during the pass waits for the next frame.
  void presented(Clock::time_point t);
  long frames() const { return frames_; }
  // How long the process had run when the first frame was presented, and the most
  // memory it had held by then (MB).
  void first_frame_after(double process_ms, double peak_mb) {
    first_frame_ms_ = process_ms;
    first_frame_mb_ = peak_mb;
  }

  // Lines of "name: value", each ending in a newline.
  std::string report() const;

 private:
  struct Press {
    Clock::time_point at;
    bool walk;
  };
  Clock::time_point pass_start_{};
  std::vector<Press> waiting_;
  std::vector<double> all_ms_;
  std::vector<double> walk_ms_;
  long frames_ = 0;
  double first_frame_ms_ = 0;
  double first_frame_mb_ = 0;
};

}  // namespace kessamoor
