// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps a player's things, by the XDG rules: the game in progress
// in the state directory, the settings in the configuration directory.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "platform/host/keep/settings.h"

namespace kessamoor {

// $XDG_STATE_HOME/kessamoor, else ~/.local/state/kessamoor; empty when neither is
// known. A relative XDG variable is ignored, as the XDG rules say.
std::filesystem::path state_dir(const char* xdg_state_home, const char* home);
// $XDG_CONFIG_HOME/kessamoor, else ~/.config/kessamoor; the same way.
std::filesystem::path config_dir(const char* xdg_config_home, const char* home);

// The settings file read at start: the defaults when there is none; a damaged one
// gives one line on err, and the defaults. One that is not a file (a pipe, a
// folder) or cannot be read gives one line, the defaults, and an empty file name,
// so that nothing is saved there.
PortSettings load_settings(std::filesystem::path& file, std::ostream& err);
// Written whole or not at all: a program stopped half-way leaves the old settings
// or the new. The problem, or empty.
std::string save_settings(const std::filesystem::path& file, const PortSettings& s);
// The settings with those the command line gave in their place.
PortSettings with_command_line(PortSettings s, const Options& o);

}  // namespace kessamoor
