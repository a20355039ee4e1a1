// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps a player's things, in the folders the system has for
// them: the game in progress, the settings, the screenshots.
#pragma once

#include <filesystem>

namespace kessamoor {

struct UserFolders {
  std::filesystem::path kept_game;    // XDG's state folder; Windows' Local AppData
  std::filesystem::path settings;     // XDG's config folder; Windows' (roaming) AppData
  std::filesystem::path screenshots;  // the Pictures folder, else the home folder
};

// This user's folders, each empty when the system does not say where it is.
UserFolders user_folders();

// The XDG rules (the POSIX form's): $XDG_STATE_HOME/kessamoor, else
// ~/.local/state/kessamoor, empty when neither is known; a relative XDG variable is
// ignored, as the rules say.
std::filesystem::path state_dir(const char* xdg_state_home, const char* home);
// $XDG_CONFIG_HOME/kessamoor, else ~/.config/kessamoor; the same way.
std::filesystem::path config_dir(const char* xdg_config_home, const char* home);

}  // namespace kessamoor
