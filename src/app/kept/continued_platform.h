// SPDX-License-Identifier: GPL-3.0-or-later
// A kept game going on in the window or the page: its keys are played again on the virtual
// clock first, with nothing shown or heard, and once they are used up the window
// takes over at the very tick the game had reached. The game cannot tell the two
// apart: its clock, screen and transcript are those of a game never interrupted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/platform.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/live_platform.h"

namespace kessamoor {

class ContinuedPlatform : public Platform {
 public:
  // The journal is read a step at a time, and must outlive this; its clock goes no
  // further than MOST_KEPT_TICKS (the game then ends with status 3). on_live is
  // called once, as the window takes over.
  ContinuedPlatform(LivePlatform& window, std::string_view journal, std::string_view name,
                    std::function<void()> on_live);

  // Whether the window has taken over (a game whose keys ran out before it ended).
  bool live() const { return !replaying_; }
  // Whether keys of the journal were still to come when the game ended.
  bool keys_left() const { return replay_.keys_left(); }

  void attach(const Screen& screen, KeyboardDriver& keyboard) override;
  uint32_t ticks() override { return replaying_ ? replay_.ticks() : window_.ticks(); }
  void idle() override;
  void idle_until_key() override;
  void frame() override;
  void speaker(uint16_t divisor, bool on) override;
  void print_screen() override;
  DataFile read_data(std::string_view name) override { return window_.read_data(name); }
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

 private:
  void go_live();
  void pass(void (Platform::*live_pass)());

  LivePlatform& window_;
  HeadlessPlatform replay_;
  std::function<void()> on_live_;
  bool replaying_ = true;
  std::optional<SpeakerEvent> last_sound_;
};

}  // namespace kessamoor
