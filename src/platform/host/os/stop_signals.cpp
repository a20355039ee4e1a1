// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/stop_signals.h"

#include <signal.h>

namespace kessamoor {

namespace {

// Set from the handler, read by the run: the one thing a handler may safely do.
volatile std::sig_atomic_t stopped_by = 0;

void note_signal(int signal) { stopped_by = signal; }

}  // namespace

void catch_stop_signals(std::initializer_list<int> signals) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // The second signal finds the default action again and ends the program.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : signals) ::sigaction(signal, &action, nullptr);
}

int stop_signal() { return stopped_by; }

}  // namespace kessamoor
