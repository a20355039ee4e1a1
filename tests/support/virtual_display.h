// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual X display of its own for a test (Xvfb, at a screen size of the test's
// choosing, with or without a window manager), the game started in a window on it,
// xdotool to type at it, and a window's pixels read back from an xwd dump.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kessamoor::testing {

// Why the game cannot be tested in a window here (a tool or the built program
// missing); empty when it can.
inline std::string missing_for_window(std::initializer_list<const char*> tools) {
#ifdef _WIN32
  (void)tools;
  return "these tests drive an X display (Xvfb, xdotool, xwd), which Windows has not";
#endif
  for (const char* tool : tools)
    if (!on_path(tool)) return std::string(tool) + " is not installed";
  if (!std::filesystem::exists(PROGRAM)) return PROGRAM.string() + " is not built";
  return {};
}

// A window's pixels from an xwd dump (ZPixmap, 24 or 32 bits a pixel).
struct Shot {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  uint32_t at(uint32_t x, uint32_t y) const { return pixels[std::size_t{y} * width + x]; }
};

inline uint32_t big_endian(const std::string& d, std::size_t at) {
  return uint32_t{static_cast<uint8_t>(d[at])} << 24 |
         uint32_t{static_cast<uint8_t>(d[at + 1])} << 16 |
         uint32_t{static_cast<uint8_t>(d[at + 2])} << 8 | uint32_t{static_cast<uint8_t>(d[at + 3])};
}

inline Shot read_xwd(const std::filesystem::path& p) {
  std::string d = read_text(p);
  Shot s;
  if (d.size() < 100) return s;
  const uint32_t header = big_endian(d, 0), format = big_endian(d, 8);
  const uint32_t byte_order = big_endian(d, 28), bits = big_endian(d, 44);
  const uint32_t line = big_endian(d, 48), colours = big_endian(d, 76);
  s.width = big_endian(d, 16);
  s.height = big_endian(d, 20);
  const std::size_t start = header + std::size_t{colours} * 12;
  if (format != 2 || bits != 32 || d.size() < start + std::size_t{line} * s.height) return {};
  for (uint32_t y = 0; y < s.height; ++y)
    for (uint32_t x = 0; x < s.width; ++x) {
      std::size_t at = start + std::size_t{y} * line + x * 4;
      uint32_t v = byte_order == 0 ? (uint32_t{static_cast<uint8_t>(d[at + 2])} << 16 |
                                      uint32_t{static_cast<uint8_t>(d[at + 1])} << 8 |
                                      static_cast<uint8_t>(d[at]))
                                   : big_endian(d, at) & 0xFFFFFF;
      s.pixels.push_back(v);
    }
  return s;
}

// Where a window is and how large, as X has it.
struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Geometry&) const = default;
};

class VirtualDisplay {
 public:
  // Xvfb picks a free display number and tells it on a pipe. It keeps its keyboard
  // layout when its last client leaves (it does not reset). Check ok() after.
  explicit VirtualDisplay(const std::string& size = "1024x768", bool window_manager = false) {
    std::string number;
    xvfb_ = start_telling_line(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp",
                                 "-screen", "0", size + "x24"},
        environment_with({}), number);
    if (number.empty()) return;
    display_ = ":" + number;
    // A home of its own: the game kept between starts and the settings are the test's.
    env_ =
        environment_with({"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                          "HOME=" + home_.path().string(), "XDG_STATE_HOME=", "XDG_CONFIG_HOME="});
    if (window_manager) start_window_manager();
  }
  bool ok() const { return !display_.empty() && (!wm_wanted_ || wm_ready_); }
  const std::vector<std::string>& env() const { return env_; }
  // The home directory of the programs on this display.
  const std::filesystem::path& home() const { return home_.path(); }

  int xdotool(std::vector<std::string> args, const std::filesystem::path& out = "/dev/null") const {
    args.insert(args.begin(), "xdotool");
    return run_to_end(args, env_, out);
  }
  // The game's window, once it is there ("" if it did not come), focused.
  std::string game_window(const std::filesystem::path& scratch) const {
    if (xdotool({"search", "--sync", "--name", "^kessamoor$"}, scratch) != 0) return {};
    std::string window = read_text(scratch);
    window = window.substr(0, window.find('\n'));
    xdotool({"windowfocus", "--sync", window});
    return window;
  }
  // Presses the key until the game shows the line in its transcript: a key pressed
  // while the game pauses is forgotten, as it should be.
  bool answer(const std::string& key, const std::filesystem::path& transcript,
              const std::string& line, int tries = 4) const {
    for (int t = 0; t < tries; ++t) {
      xdotool({"key", key});
      for (int i = 0; i < 40; ++i) {
        if (written_so_far(transcript).find(line + "\n") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    ADD_FAILURE() << "'" << line << "' did not come after " << key;
    return false;
  }
  std::optional<Geometry> geometry(const std::string& window,
                                   const std::filesystem::path& scratch) const {
    if (xdotool({"getwindowgeometry", "--shell", window}, scratch) != 0) return std::nullopt;
    Geometry g;
    std::istringstream lines(read_text(scratch));
    for (std::string line; std::getline(lines, line);) {
      const std::string name = line.substr(0, line.find('='));
      const int value = std::atoi(line.substr(line.find('=') + 1).c_str());
      if (name == "X") g.x = value;
      if (name == "Y") g.y = value;
      if (name == "WIDTH") g.w = value;
      if (name == "HEIGHT") g.h = value;
    }
    return g;
  }
  Shot shot(const std::string& window, const std::filesystem::path& scratch) const {
    if (run_to_end({"xwd", "-id", window, "-silent"}, env_, scratch) != 0) return {};
    return read_xwd(scratch);
  }
  // The X server goes away, as when it is killed or its session ends.
  void end() {
    wm_.reset();
    xvfb_.reset();
  }

 private:
  // Openbox, as a desktop has one; ready once it answers for the desktops.
  void start_window_manager() {
    wm_wanted_ = true;
    wm_ = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"}, env_);
    for (int i = 0; i < 100 && !wm_ready_; ++i) {
      wm_ready_ = xdotool({"get_desktop"}) == 0;
      if (!wm_ready_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  TempDir home_;
  std::unique_ptr<Child> xvfb_, wm_;  // the display goes last
  std::string display_;
  std::vector<std::string> env_;
  bool wm_wanted_ = false, wm_ready_ = false;
};

}  // namespace kessamoor::testing
