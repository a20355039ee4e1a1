// SPDX-License-Identifier: GPL-3.0-or-later
// The program run in the test's own process, as main runs it: what it printed,
// its status, and whether it asked for a window, which only notes that it was.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace kessamoor::testing {

struct ProgramRun {
  int status = -1;
  std::string out, err;
  int windows = 0;
  std::filesystem::path window_data;
  bool window_had_transcript = false;
};

// By default the pictures are those of the build.
inline const DataPlaces BUILT_PICTURES{.install_dir = KESSAMOOR_DATA_DIR};

// The window, when asked for, writes one line to the transcript and gives what
// `window` returns.
inline ProgramRun run(
    const std::vector<std::string>& args, const DataPlaces& places = BUILT_PICTURES,
    const std::function<RunOutcome()>& window = [] { return RunOutcome{}; }) {
  ProgramRun r;
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  r.status = run_program(
      views, out, err, places,
      [&](const Options&, const std::filesystem::path& data, const TranscriptSink& sink) {
        ++r.windows;
        r.window_data = data;
        r.window_had_transcript = static_cast<bool>(sink);
        if (sink) sink("a line");
        return window();
      });
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace kessamoor::testing
