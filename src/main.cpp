// Command line -> platform -> game.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/command_line.h"
#include "platform/sdl/sdl_run.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The views point into argv, which outlives the run, so no argument text is copied.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::error_code ec;
  // Both lookups sit outside the try, so they take ec instead of throwing; a failed one leaves an
  // empty path.
  kessamoor::DataPlaces places{fs::current_path(ec),
                               fs::read_symlink("/proc/self/exe", ec).parent_path(),
                               KESSAMOOR_INSTALL_DATADIR};
  try {
    return kessamoor::run_program(args, std::cout, std::cerr, places, kessamoor::run_in_window);
  } catch (const std::exception& e) {
    // An exception leaving main would terminate the process without this message and status 1.
    std::cerr << "kessamoor: " << e.what() << "\n";
    return 1;
  }
}
