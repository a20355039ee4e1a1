// SPDX-License-Identifier: GPL-3.0-or-later
// What --stats reports about a run as a whole: how long the process has run and
// the most memory it has held.
#pragma once

namespace kessamoor {

// Milliseconds since the kernel started this process. The kernel keeps the start
// to its 10 ms clock, so the figure may be up to that much too large, never smaller.
double ms_since_process_start();
// The peak resident memory of this process so far, in megabytes (10^6 bytes).
double peak_resident_mb();

}  // namespace kessamoor
