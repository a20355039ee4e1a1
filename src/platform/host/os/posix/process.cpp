// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace kessamoor {

std::filesystem::path program_dir() {
  std::error_code ec;
  // If the link cannot be read, the result is an empty path, not an exception.
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

void prepare_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // open takes the lowest free number, so going upwards from 0 it normally lands on fd itself
    // and needs no dup2.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

// A terminal is the player's own.
void close_console_of_our_own() {}

// A null value removes the variable; any other replaces what was there.
void set_environment(const char* name, const char* value) {
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

}  // namespace kessamoor
