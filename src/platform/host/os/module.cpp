// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

const void* module_entry(const char* file, const char* symbol, std::string& why) {
  std::error_code ec;
  const fs::path exe_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
  for (const fs::path& dir :
       {exe_dir, exe_dir / KESSAMOOR_LIBDIR_FROM_BINDIR, fs::path(KESSAMOOR_INSTALL_LIBDIR)}) {
    // Lazily: a module binds its own calls as it loads (it is linked -z now, so a
    // missing one is an error here), while the host libraries it brings bind theirs
    // when first called, as in any program. Binding all of SDL's at once would cost
    // the window's start-up several milliseconds.
    void* module = ::dlopen((dir / file).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      why = ::dlerror();
      continue;
    }
    if (const void* entry = ::dlsym(module, symbol)) return entry;
    why = ::dlerror();
  }
  return nullptr;
}

}  // namespace kessamoor
