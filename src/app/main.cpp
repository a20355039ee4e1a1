// SPDX-License-Identifier: GPL-3.0-or-later
// Command line -> platform -> game.
#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/window_run.h"

namespace {

namespace fs = std::filesystem;

// The window is a module beside the program (in the build) or in its lib/ (once
// installed), loaded only to play in a window.
kessamoor::WindowEntry load_window(const fs::path& exe_dir) {
  std::string why;
  for (const fs::path& dir :
       {exe_dir, exe_dir / KESSAMOOR_LIBDIR_FROM_BINDIR, fs::path(KESSAMOOR_INSTALL_LIBDIR)}) {
    void* module = ::dlopen((dir / kessamoor::WINDOW_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      why = ::dlerror();
      continue;
    }
    if (void* entry = ::dlsym(module, "kessamoor_window_entry"))
      return *static_cast<const kessamoor::WindowEntry*>(entry);
    why = ::dlerror();
  }
  throw kessamoor::StartupError("cannot open a window: " + why +
                                " (use --script for a headless run)");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::error_code ec;
  const fs::path exe_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  kessamoor::DataPlaces places{fs::current_path(ec), exe_dir, KESSAMOOR_INSTALL_DATADIR,
                               KESSAMOOR_DATA_DIR_FROM_BINDIR};
  auto window = [&exe_dir](const kessamoor::Options& options, const fs::path& data_dir,
                           const kessamoor::TranscriptSink& transcript) {
    return load_window(exe_dir)(options, data_dir, transcript);
  };
  try {
    return kessamoor::run_program(args, std::cout, std::cerr, places, window);
  } catch (const std::exception& e) {
    std::cerr << "kessamoor: " << e.what() << "\n";
    return 1;
  }
}
