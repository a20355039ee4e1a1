// SPDX-License-Identifier: GPL-3.0-or-later
// A game played on the pass clock and written down as a script of its keys, so that
// the script plays back the very same game. A script can only say "this key, with
// these modifiers, at this tick", so the game is given each key in just that form:
// the whole stroke at once, at most one stroke a pass, and no modifier on its own.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "core/keyboard_ring.h"

namespace kessamoor {

class KeyRecorder {
 public:
  // Either stream may be null. A recording (--record) ends with "wait N" after its
  // last key; a journal, with "at T": the tick at which the game was closed.
  KeyRecorder(std::ostream* recording, std::ostream* journal);

  bool active() const { return recording_ || journal_; }
  // A scan code as it came from the host: a press, or a release (SCAN_RELEASE).
  void take(uint8_t code);
  // A code from the host for the game: kept for the next pass while recording,
  // else straight into the ring.
  void put(uint8_t code, KeyboardDriver& keyboard);
  // Whether a stroke waits for the next pass.
  bool waiting() const { return !pending_.empty(); }
  // The codes of the stroke for the pass at this tick (none when nothing waits),
  // written down as "at TICK" and its line.
  std::vector<uint8_t> next_stroke(uint32_t tick);
  // The game is closed at this tick (its last pass).
  void close(uint32_t tick);

 private:
  struct Stroke {
    std::string line;  // as the script says it
    std::vector<uint8_t> codes;
  };
  void write(const std::string& text);

  std::ostream* recording_;
  std::ostream* journal_;
  std::deque<Stroke> pending_;
  bool ctrl_ = false, alt_ = false, shift_ = false;
  uint32_t last_tick_ = 0;
};

}  // namespace kessamoor
