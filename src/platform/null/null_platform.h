// SPDX-License-Identifier: GPL-3.0-or-later
// The null platform: the game with no output at all and no keys, on a virtual clock
// that moves one tick each time the game waits. It is the smallest whole backend,
// the one to copy when porting the game to a new host: each call says what a real
// backend does there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/platform.h"

namespace kessamoor {

class NullPlatform : public Platform {
 public:
  // max_ticks 0: no limit but the clock's, or a stop signal.
  NullPlatform(std::filesystem::path data_dir, uint32_t max_ticks);

  // A real backend keeps the screen to show it and the ring to put key events in.
  void attach(const Screen&, KeyboardDriver&) override {}
  // A real backend counts 1,193,182 / 65,536 ticks a second from a monotonic clock.
  uint32_t ticks() override { return clock_; }
  // A real backend takes the host's events (keys into the ring), shows the screen if
  // it changed and sleeps until the next tick or event.
  void idle() override;
  // A real backend shows the screen now, paced to the display.
  void frame() override {}
  // A real backend sounds a square wave at 1,193,182 / divisor Hz while on.
  void speaker(uint16_t, bool) override {}
  // A real backend keeps a picture of the screen.
  void print_screen() override {}
  // The picture files, from the data directory as every native backend reads them.
  DataFile read_data(std::string_view name) override;
  // A real backend ends the program, as here.
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

 private:
  std::filesystem::path data_dir_;
  uint32_t max_ticks_;
  uint32_t clock_ = 0;
};

}  // namespace kessamoor
