// SPDX-License-Identifier: GPL-3.0-or-later
// What the game needs of the machine it runs on. The game owns the screen memory,
// the palette and the keyboard ring; a platform only moves them to and from the
// host, keeps the clock and the speaker, and hands over the data files.
//
// Only idle() and frame() may suspend the program: a backend whose host must get
// its turn back (a browser page, under ASYNCIFY) returns to the host's event loop
// there and resumes when the next tick or display frame is due. Every other call
// returns without giving the host a turn. While suspended, the backend must not
// call into the game, nor change the screen or the ring except by delivering keys
// into the ring as idle() would; a wait may also end the program by throwing
// ProgramEnd, whether it suspended or not.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// A data file's bytes, or nothing when it cannot be had.
using DataFile = std::optional<std::vector<uint8_t>>;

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
  // May suspend.
  virtual void idle() = 0;
  // Called instead of idle() in a pass of a loop that only waits for a key, where
  // nothing in the game changes but by a key: a backend may sleep on until a key or
  // another host event comes (counting the ticks it slept as the passes they would
  // have been). By default it is idle(). May suspend.
  virtual void idle_until_key() { idle(); }
  // Show the screen now, paced to the display, so that a movement is seen.
  // May suspend.
  virtual void frame() = 0;
  // The speaker: a square wave at 1,193,182 / divisor Hz while on.
  virtual void speaker(uint16_t divisor, bool on) = 0;
  // Ctrl+PrtSc or Shift+PrtSc.
  virtual void print_screen() = 0;
  // The bytes of the data file NAME (a picture file, such as "PATHS.BPK"), from its
  // start: all of them, or at least the first 65,536 of a longer one (no loader
  // looks further). Nothing when there is no such file or it is not a plain file
  // that can be read; an empty file is an empty vector. Never suspends: a backend
  // that must fetch its files fetches them before the game starts.
  virtual DataFile read_data(std::string_view name) = 0;
  // Ctrl+Alt+Del: end the program. Does not return.
  [[noreturn]] virtual void restart() = 0;
};

}  // namespace kessamoor
