// SPDX-License-Identifier: GPL-3.0-or-later
// The running program as the system sees it.
#pragma once

#include <filesystem>

namespace kessamoor {

// The folder that holds the program's own file, links followed; empty when the
// system does not say.
std::filesystem::path program_dir();

// Before anything is opened: a standard stream that is closed is opened on the
// null device, so that the first file opened cannot take its place and get the
// messages meant for the terminal; and standard output carries the bytes written
// as they are (Windows would make each "\n" a "\r\n").
void prepare_standard_streams();

// Before the window opens: a console that the system opened only for this program
// (a double-click in Explorer) is closed, so that the game's window stands alone.
// One the program was started from stays.
void close_console_of_our_own();

// An environment variable set to `value`, or unset for nullptr.
void set_environment(const char* name, const char* value);

}  // namespace kessamoor
