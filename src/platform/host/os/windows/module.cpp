// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/module.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/host/os/process.h"

namespace kessamoor {

namespace {

// The system's words for its last failure, on one line.
std::string last_error_text() {
  const DWORD code = ::GetLastError();
  char text[512] = {};
  const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, text, sizeof text, nullptr);
  std::string why(text, n);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.'))
    why.pop_back();
  return why.empty() ? "error " + std::to_string(code) : why;
}

}  // namespace

// The DLLs a module brings (SDL's) are looked for in the module's own folder first.
const void* module_entry_in(const std::filesystem::path& dir, const char* name, const char* symbol,
                            std::string& why) {
  const std::filesystem::path file = dir / (std::string(name) + ".dll");
  HMODULE module = ::LoadLibraryExW(
      file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (!module) {
    why = file.string() + ": " + last_error_text();
    return nullptr;
  }
  if (FARPROC entry = ::GetProcAddress(module, symbol)) return reinterpret_cast<const void*>(entry);
  why = file.string() + ": " + last_error_text();
  return nullptr;
}

// A Windows program's modules sit beside it.
const void* module_entry(const char* name, const char* symbol, std::string& why) {
  return module_entry_in(program_dir(), name, symbol, why);
}

}  // namespace kessamoor
