// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace kessamoor {

namespace {

static_assert(STOP_HANG_UP == SIGHUP && STOP_INTERRUPT == SIGINT && STOP_TERMINATE == SIGTERM);

// Set from the handler, read by the run: the one thing a handler may safely do.
volatile std::sig_atomic_t stopped_by = 0;

void note_signal(int signal) { stopped_by = signal; }

void catch_signals(std::initializer_list<int> signals) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // The second signal finds the default action again and ends the program.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : signals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

void catch_stop_signals() { catch_signals({SIGTERM, SIGINT, SIGHUP}); }

void catch_hang_up() { catch_signals({SIGHUP}); }

int stop_signal() { return stopped_by; }

void hold_stop_signals(bool hold) {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
  ::pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace kessamoor
