// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kept/continued_platform.h"

#include <utility>

#include "platform/host/keep/journal_keeper.h"

namespace kessamoor {

ContinuedPlatform::ContinuedPlatform(LivePlatform& window, std::string_view journal,
                                     std::string_view name, std::function<void()> on_live)
    : window_(window),
      replay_(journal, name, MOST_KEPT_TICKS + 1, {}, 0, HeadlessPlatform::AT_END_GO_ON),
      on_live_(std::move(on_live)) {}

void ContinuedPlatform::attach(const Screen& screen, KeyboardDriver& keyboard) {
  replay_.attach(screen, keyboard);
  window_.attach(screen, keyboard);
}

void ContinuedPlatform::idle() { pass(&Platform::idle); }
void ContinuedPlatform::idle_until_key() { pass(&Platform::idle_until_key); }

// A pass played again unseen while the journal lasts, then the window's own.
void ContinuedPlatform::pass(void (Platform::*live_pass)()) {
  if (replaying_ && replay_.used_up()) go_live();
  if (replaying_)
    replay_.idle();
  else
    (window_.*live_pass)();
}

void ContinuedPlatform::go_live() {
  replaying_ = false;
  window_.go_on_from(replay_.ticks());
  // A note sounding at that moment sounds on.
  if (last_sound_ && last_sound_->on) window_.speaker(last_sound_->divisor, true);
  if (on_live_) on_live_();
}

void ContinuedPlatform::frame() {
  if (!replaying_) window_.frame();
}

void ContinuedPlatform::speaker(uint16_t divisor, bool on) {
  // Played again, only the last note matters: a long journal keeps no list of them.
  if (replaying_)
    last_sound_ = SpeakerEvent{replay_.ticks(), divisor, on};
  else
    window_.speaker(divisor, on);
}

// A screenshot the game took before the window closed was saved then.
void ContinuedPlatform::print_screen() {
  if (!replaying_) window_.print_screen();
}

}  // namespace kessamoor
