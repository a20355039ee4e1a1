// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kessamoor {

// Answers for the process itself: its folder, standard streams, console and environment. A path
// that does not fit comes back cut, with n equal to the buffer's size, so the buffer doubles, from
// 260 to 520 and on, until n is smaller.
std::filesystem::path program_dir() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) return std::filesystem::path(name.substr(0, n)).parent_path();
    name.resize(name.size() * 2);
  }
}

void prepare_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::_get_osfhandle(fd) >= 0) continue;
    // The runtime hands out the lowest free descriptor, so going up from 0 this is usually fd
    // itself and needs no copy.
    const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

void close_console_of_our_own() {
  // Two entries are enough to tell this process alone from a shared console.
  DWORD processes[2];
  if (::GetConsoleProcessList(processes, 2) == 1) ::FreeConsole();
}

// The C runtime's copy and the system's both: an empty value unsets.
void set_environment(const char* name, const char* value) { ::_putenv_s(name, value ? value : ""); }

}  // namespace kessamoor
