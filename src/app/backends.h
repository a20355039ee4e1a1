// SPDX-License-Identifier: GPL-3.0-or-later
// The backends a run can be played on, one row each: the command line takes
// --backend's name from this table, checks the other options against the row, and
// hands the run to the row's runner. A new backend is its folder under
// src/platform, one row here and its build lines.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace kessamoor {

// What a backend's runner is handed: the checked options, the data directory found,
// the program's output streams, and main's way of opening the window.
struct BackendRun {
  const Options& options;
  const std::filesystem::path& data_dir;
  std::ostream& out;
  std::ostream& err;
  const WindowRunner& window;
};

struct BackendRow {
  std::string_view name;  // --backend NAME
  bool takes_script;      // plays the keys of --script (and only with it)
  bool virtual_clock;     // its clock moves a tick a wait: --max-ticks applies
  bool played_live;       // a person plays: --record and --new apply
  // Plays the run and writes its files; the program's exit status. nullptr for a
  // backend that is a program of its own (the page, built by emscripten).
  int (*run)(const BackendRun& run);
  std::string_view built_apart;  // for such a backend: how to build it
};

std::span<const BackendRow> backend_table();
// The row of NAME, or nullptr.
const BackendRow* find_backend(std::string_view name);
// The backend a run plays on: --backend's, else headless with --script, else the
// window.
const BackendRow& chosen_backend(const Options& options);
// Whether the options suit the backend; the error, or "".
std::string backend_mismatch(const Options& options);

// Says in one line what went wrong; the status the program ends with.
int fail(std::ostream& err, std::string_view problem, int status);

}  // namespace kessamoor
