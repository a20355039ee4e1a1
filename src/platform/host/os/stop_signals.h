// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP during a headless run: the run stops at the game's
// next pass of a wait loop and ends as a finished run does, its files written, with
// status 128 + the signal. A second signal ends the program at once.
#pragma once

#include <csignal>
#include <initializer_list>

namespace kessamoor {

void catch_stop_signals(std::initializer_list<int> signals = {SIGTERM, SIGINT, SIGHUP});
// The signal that asked the run to stop, or 0.
int stop_signal();

}  // namespace kessamoor
