// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/user_folders.h"

#include <cstdlib>

#include "platform/host/files/screen_file.h"

namespace kessamoor {

// An unset variable reaches state_dir and config_dir as null, while screenshot_dir is handed a
// lookup to call with names of its own.
UserFolders user_folders() {
  const char* home = std::getenv("HOME");
  return {state_dir(std::getenv("XDG_STATE_HOME"), home),
          config_dir(std::getenv("XDG_CONFIG_HOME"), home),
          screenshot_dir([](const char* name) -> const char* { return std::getenv(name); })};
}

}  // namespace kessamoor
