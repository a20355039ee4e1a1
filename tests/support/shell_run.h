// SPDX-License-Identifier: GPL-3.0-or-later
// A command run through the shell to its end: its exit status and everything it
// wrote to standard output and error, for the tests of the tools in tools/.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kessamoor::testing {

struct ShellRun {
  int status = -1;   // the exit status, -1 when it could not run or was killed
  std::string said;  // standard output and error together
};

inline ShellRun run_shell(const std::string& command) {
  ShellRun r;
  if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) r.said += buffer;
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return r;
}

}  // namespace kessamoor::testing
