// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/host/os/process.h"

namespace kessamoor {

namespace fs = std::filesystem;

const void* module_entry_in(const fs::path& dir, const char* name, const char* symbol,
                            std::string& why) {
  // Lazily: a module binds its own calls as it loads (it is linked -z now, so a
  // missing one is an error here), while the host libraries it brings bind theirs
  // when first called, as in any program. Binding all of SDL's at once would cost
  // the window's start-up several milliseconds.
  void* module = ::dlopen((dir / (std::string(name) + ".so")).c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    why = ::dlerror();
    return nullptr;
  }
  if (const void* entry = ::dlsym(module, symbol)) return entry;
  why = ::dlerror();
  return nullptr;
}

const void* module_entry(const char* name, const char* symbol, std::string& why) {
  const fs::path exe_dir = program_dir();
  for (const fs::path& dir :
       {exe_dir, exe_dir / KESSAMOOR_LIBDIR_FROM_BINDIR, fs::path(KESSAMOOR_INSTALL_LIBDIR)})
    if (const void* entry = module_entry_in(dir, name, symbol, why)) return entry;
  return nullptr;
}

}  // namespace kessamoor
