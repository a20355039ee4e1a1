// SPDX-License-Identifier: GPL-3.0-or-later
// What the game needs of the machine it runs on. The game owns the screen memory,
// the palette and the keyboard ring; a platform only moves them to and from the
// host, and keeps the clock and the speaker.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace kessamoor {

struct Screen;
struct KeyboardDriver;

// Thrown by a platform to end the program from inside any wait: the window was
// closed, the machine restarted, a script ran out. main catches it.
struct ProgramEnd {
  int status = 0;
};

// A failure to start: the message (without the program's name) and status 1.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // The screen to show and the ring that key events go to, for the whole run.
  virtual void attach(const Screen& screen, KeyboardDriver& keyboard) = 0;
  // The tick count: 1,193,182 / 65,536 ticks a second.
  virtual uint32_t ticks() = 0;
  // Called in every pass of every wait loop: take host events (keys into the
  // ring), show the screen if it changed, and wait for the next tick or event.
  virtual void idle() = 0;
  // Show the screen now, paced to the display, so that a movement is seen.
  virtual void frame() = 0;
  // The speaker: a square wave at 1,193,182 / divisor Hz while on.
  virtual void speaker(uint16_t divisor, bool on) = 0;
  // Ctrl+PrtSc or Shift+PrtSc.
  virtual void print_screen() = 0;
  // Ctrl+Alt+Del: end the program. Does not return.
  [[noreturn]] virtual void restart() = 0;
};

}  // namespace kessamoor
