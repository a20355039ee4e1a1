// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings in their folder (platform/host/os/user_folders.h says where).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "platform/host/keep/settings.h"
#include "platform/host/os/user_folders.h"

namespace kessamoor {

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
