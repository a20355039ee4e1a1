// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: options, the data directory, and one run in either
// mode. main supplies the window; everything else is here so tests can drive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "core/screen.h"

namespace kessamoor {

struct Options {
  std::optional<std::filesystem::path> data;
  int scale = 0;  // 0: the largest whole multiple that fits the desktop
  bool fullscreen = false;
  bool aspect = true;  // 4:3, else square pixels
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> transcript;
  std::optional<std::filesystem::path> dump_state;
  std::optional<std::filesystem::path> dump_screen;
  std::optional<std::filesystem::path> dump_audio;
  uint32_t max_ticks = 0;  // 0: no limit
  bool stats = false;      // at exit, print the run's figures (ticks, frames, latency, memory)
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line when the command line is wrong
};

// args without the program's name.
ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args);
std::string usage_text();

// Where the picture files are: --data, else the current directory when it holds
// them, else DIR/data beside the program (a build), else the installed data
// directory: share/kessamoor under the prefix the program was installed in, found
// from where it is (so that a moved or DESTDIR install works too), else the one it
// was built for. Empty when none exists (the game then runs without pictures).
struct DataPlaces {
  std::filesystem::path cwd;
  std::filesystem::path exe_dir;
  std::filesystem::path install_dir;
};
std::filesystem::path find_data_dir(const Options& options, const DataPlaces& places);

// What a run leaves for the files written at exit.
struct RunOutcome {
  int status = 0;
  std::string state_dump;
  Screen screen;
  std::string stats{};  // "name: value" lines for --stats
};
using TranscriptSink = std::function<void(std::string_view)>;
// Plays in a window; may throw StartupError.
using WindowRunner = std::function<RunOutcome(const Options&, const std::filesystem::path& data_dir,
                                              const TranscriptSink& transcript)>;

// The whole program after main: returns its exit status.
int run_program(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                const DataPlaces& places, const WindowRunner& window);

}  // namespace kessamoor
