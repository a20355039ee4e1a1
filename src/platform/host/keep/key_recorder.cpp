// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/keep/key_recorder.h"

#include "keyboard/keyboard.h"
#include "platform/host/input/us_keys.h"
#include "platform/host/keep/script.h"

namespace kessamoor {

KeyRecorder::KeyRecorder(std::ostream* recording, std::ostream* journal)
    : recording_(recording), journal_(journal) {}

void KeyRecorder::take(uint8_t code) {
  const bool down = !(code & SCAN_RELEASE);
  const auto scan = static_cast<uint8_t>(code & ~SCAN_RELEASE);
  if (scan == SCAN_CTRL) {
    ctrl_ = down;
  } else if (scan == SCAN_ALT) {
    alt_ = down;
  } else if (scan == SCAN_LEFT_SHIFT || scan == SCAN_RIGHT_SHIFT) {
    shift_ = down;
  } else if (down) {
    // The stroke is what the line types when it is played back, not what the host
    // sent: the two must be the same keys for the same game.
    std::string line = script_line_for_key(scan, ctrl_, alt_, shift_);
    if (line.empty()) return;
    Script typed = parse_script(line, "");
    if (!typed.ok() || typed.steps.size() != 1) return;
    pending_.push_back({std::move(line), std::move(typed.steps[0].codes)});
  }
}

std::vector<uint8_t> KeyRecorder::next_stroke(uint32_t tick) {
  if (pending_.empty()) return {};
  Stroke stroke = std::move(pending_.front());
  pending_.pop_front();
  write("at " + std::to_string(tick) + "\n" + stroke.line + "\n");
  last_tick_ = tick;
  return std::move(stroke.codes);
}

void KeyRecorder::close(uint32_t tick) {
  // A recording waits as long as the player did, so that its playback ends at the
  // same moment; a journal names the tick at which a later start goes on.
  if (recording_ && tick > last_tick_) *recording_ << "wait " << tick - last_tick_ << "\n";
  if (recording_) *recording_ << std::flush;
  if (journal_) *journal_ << "at " << tick << "\n" << std::flush;
}

void KeyRecorder::write(const std::string& text) {
  // Flushed at every key, so that a program that is killed keeps them.
  for (std::ostream* out : {recording_, journal_})
    if (out) *out << text << std::flush;
}

void KeyRecorder::put(uint8_t code, KeyboardDriver& keyboard) {
  if (active())
    take(code);
  else
    keyboard_interrupt(keyboard, code);
}

}  // namespace kessamoor
