// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/run_stats.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace kessamoor {

namespace {

// Measures the process by the system's own records, giving 0 when a query fails. Times come as
// counts of 100 ns in two 32-bit halves, joined here: 25,000,000 units are 2500 ms.
double as_ms(const FILETIME& t) {
  const ULONGLONG hundreds_of_ns = ULONGLONG{t.dwHighDateTime} << 32 | t.dwLowDateTime;
  return static_cast<double>(hundreds_of_ns) / 1e4;
}

}  // namespace

// Both times count from the same epoch, so their difference is the time run.
double ms_since_process_start() {
  FILETIME created{}, ended{}, kernel{}, user{}, now{};
  if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  ::GetSystemTimePreciseAsFileTime(&now);
  return as_ms(now) - as_ms(created);
}

double peak_resident_mb() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<double>(counters.PeakWorkingSetSize) / 1e6;
}

}  // namespace kessamoor
