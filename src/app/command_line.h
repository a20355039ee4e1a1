// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: options, the data directory, and one run in either
// mode. main supplies the window; everything else is here so tests can drive it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "core/screen.h"
#include "platform/host/speech/voice.h"

namespace kessamoor {

struct Options {
  std::optional<std::filesystem::path> data;
  int scale = 0;  // 0: the largest whole multiple that fits the desktop
  bool fullscreen = false;
  bool aspect = true;  // 4:3, else square pixels
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> script;
  std::string backend;  // empty: headless with --script, else the window
  std::optional<std::filesystem::path> transcript;
  std::optional<std::filesystem::path> dump_state;
  std::optional<std::filesystem::path> dump_screen;
  std::optional<std::filesystem::path> dump_audio;
  uint32_t max_ticks = 0;   // 0: no limit
  bool read_aloud = false;  // speak the text the game shows
  VoiceSettings voice;      // its rate and pitch
  bool new_game = false;    // the window: start a new game rather than go on with the kept one
  bool stats = false;       // at exit, print the run's figures (ticks, frames, latency, memory)
  bool verbose = false;     // let the host libraries' own complaints through to stderr
  bool help = false;
  bool version = false;
  int volume = 100;      // the game's sound, 0 to 100
  std::string language;  // --language: "en", "fr", "es" or "de"; empty when not given
  // The options the command line gave (their long names), which win over the
  // settings remembered from play.
  std::vector<std::string_view> given;
  bool was_given(std::string_view name) const {
    return std::find(given.begin(), given.end(), name) != given.end();
  }
};

// One option of the command line. The table of them is the one source of the
// parser, --help and the man page: a new option is a new row (and its field in
// Options).
struct OptionRow {
  std::string_view name;    // "--scale"
  char short_name;          // 'h' for -h, 0 for none
  std::string_view value;   // what it takes ("N", "FILE"); empty for a flag
  std::string_view help;    // its line in --help
  std::string_view manual;  // its paragraph in the man page (plain text)
  // Takes the value (empty for a flag) into the options; returns the error, or "".
  std::string (*take)(Options& options, std::string_view value);
};
std::span<const OptionRow> option_table();

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line when the command line is wrong
};

// args without the program's name.
ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args);
std::string usage_text();
std::string version_text();
// The OPTIONS section of the man page, in roff, from the same table as --help.
std::string manual_options();

// Where the picture files are: --data, else the first of these places that holds
// them: the current directory, DIR/data beside the program (a build), the data
// directory found from where the installed program is (so that a moved or DESTDIR
// install works too), the one it was built for. Empty when none holds them.
struct DataPlaces {
  std::filesystem::path cwd{};
  std::filesystem::path exe_dir{};
  std::filesystem::path install_dir{};
  std::filesystem::path from_exe_dir{};  // the installed data relative to the program's own
};
// The places looked in, in order, for a message that none holds the pictures.
std::vector<std::filesystem::path> data_search_order(const DataPlaces& places);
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
