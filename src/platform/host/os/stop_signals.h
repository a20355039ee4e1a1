// SPDX-License-Identifier: GPL-3.0-or-later
// A stop from outside during a run (SIGTERM, SIGINT, SIGHUP on POSIX; Ctrl+C,
// Ctrl+Break and the console closed on Windows): the run stops at the game's next
// pass of a wait loop and ends as a finished run does, its files written, with
// status 128 + the signal's number. A second stop ends the program at once.
#pragma once

namespace kessamoor {

// The numbers a stop is told by, the same on every system.
inline constexpr int STOP_HANG_UP = 1;     // SIGHUP; the console closed, a logoff
inline constexpr int STOP_INTERRUPT = 2;   // SIGINT; Ctrl+C
inline constexpr int STOP_TERMINATE = 15;  // SIGTERM; Ctrl+Break

// Every stop, for a headless run.
void catch_stop_signals();
// Only those the window does not already take as a close (SDL turns SIGTERM and
// SIGINT into one): a hang-up, and on Windows every console event.
void catch_hang_up();
// The stop that asked the run to end, or 0.
int stop_signal();

// Holds SIGTERM, SIGINT and SIGHUP back, in this thread and the threads it starts
// meanwhile, or lets them come again: one that came while held comes then, to
// whatever takes it by that time. Between the outputs opened and the window's own
// taking of the signals, a signal would otherwise end the program part-way, its
// outputs left under the names they are written under. Windows holds nothing.
void hold_stop_signals(bool hold);

}  // namespace kessamoor
