// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/user_folders.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// Picks the base folder for state and settings alike. With a relative xdg and home "/home/u",
// state_dir gives "/home/u/.local/state/kessamoor". A null or relative home leaves the path empty.
fs::path user_dir(const char* xdg, const char* home, const char* under_home) {
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "kessamoor";
  if (home && fs::path(home).is_absolute()) return fs::path(home) / under_home / "kessamoor";
  return {};
}

}  // namespace

fs::path state_dir(const char* xdg_state_home, const char* home) {
  return user_dir(xdg_state_home, home, ".local/state");
}

fs::path config_dir(const char* xdg_config_home, const char* home) {
  return user_dir(xdg_config_home, home, ".config");
}

}  // namespace kessamoor
