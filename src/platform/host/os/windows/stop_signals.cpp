// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace kessamoor {

namespace {

std::atomic<int> stopped_by = 0;

// Windows calls this on a thread of its own. Ctrl+C and Ctrl+Break are taken and
// the run stops at its next pass; a second one is left to end the program. A
// closed console, a logoff or a shutdown ends the process as soon as this
// returns, so it waits here (Windows allows five seconds) while the run writes
// what was done and ends the process itself.
BOOL WINAPI note_console_event(DWORD event) {
  const int stop = event == CTRL_C_EVENT       ? STOP_INTERRUPT
                   : event == CTRL_BREAK_EVENT ? STOP_TERMINATE
                                               : STOP_HANG_UP;
  int none = 0;
  if (!stopped_by.compare_exchange_strong(none, stop) && stop != STOP_HANG_UP) return FALSE;
  if (stop == STOP_HANG_UP) ::Sleep(4500);
  return TRUE;
}

}  // namespace

void catch_stop_signals() { ::SetConsoleCtrlHandler(note_console_event, TRUE); }

// The window's SDL takes no console event: every one is the run's to catch.
void catch_hang_up() { catch_stop_signals(); }

int stop_signal() { return stopped_by; }

// Windows has no console event to hold back: one that comes before the run has
// caught them ends the program as it always has.
void hold_stop_signals(bool) {}

}  // namespace kessamoor
