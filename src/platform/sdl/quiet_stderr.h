// SPDX-License-Identifier: GPL-3.0-or-later
// Host libraries (audio back ends, display protocols) print pages of their own
// complaints on stderr when a device is missing; the player gets our one line.
#pragma once

#include <unistd.h>

#include "platform/host/os/files.h"

namespace kessamoor {

// stderr goes to /dev/null while this lives, unless the player asked to see the
// libraries' own words (--verbose).
class QuietStderr {
 public:
  explicit QuietStderr(bool verbose = false) : saved_(verbose ? -1 : dup(STDERR_FILENO)) {
    if (saved_ < 0) return;
    const int null = open_null_device();
    if (null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace kessamoor
