// SPDX-License-Identifier: GPL-3.0-or-later
// Command line -> platform -> game.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/window/window_run.h"
#include "platform/host/os/module.h"
#include "platform/host/os/process.h"

namespace {

namespace fs = std::filesystem;

// The window is a module, loaded only to play in a window.
kessamoor::WindowEntry load_window() {
  std::string why;
  // The module's symbol is a WindowEntry object, not the function itself, so its address is cast
  // and the entry read through it.
  if (const void* entry =
          kessamoor::module_entry(kessamoor::WINDOW_MODULE, "kessamoor_window_entry", why))
    return *static_cast<const kessamoor::WindowEntry*>(entry);
  throw kessamoor::StartupError("cannot open a window: " + why +
                                " (use --script for a headless run)");
}

}  // namespace

int main(int argc, char** argv) {
  kessamoor::prepare_standard_streams();
  // The views point into argv, which lasts as long as main does.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::error_code ec;
  const fs::path exe_dir = kessamoor::program_dir();
  // With ec, a current directory that cannot be read gives an empty path instead of an exception,
  // which here would be outside the try below.
  kessamoor::DataPlaces places{fs::current_path(ec), exe_dir, KESSAMOOR_INSTALL_DATADIR,
                               KESSAMOOR_DATA_DIR_FROM_BINDIR};
  // The module is loaded inside the call, so a run that never calls window never needs it.
  auto window = [](const kessamoor::Options& options, const fs::path& data_dir,
                   const kessamoor::TranscriptSink& transcript) {
    kessamoor::close_console_of_our_own();
    return load_window()(options, data_dir, transcript);
  };
  try {
    return kessamoor::run_program(args, std::cout, std::cerr, places, window);
  } catch (const std::exception& e) {
    std::cerr << "kessamoor: " << e.what() << "\n";
    return 1;
  }
}
