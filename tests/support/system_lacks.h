// SPDX-License-Identifier: GPL-3.0-or-later
// What some tests need that only some systems have: POSIX's devices (/dev/full,
// /dev/zero, /proc/self/mem), named FIFOs in the file system and symbolic links
// that anyone may make. Windows has none of them (its pipes are not files, a link
// there needs a privilege, and its C++ library makes none), so the cases that need
// them are left out there. It also names a path through a
// file ("file/below") differently: as no such file, not as no directory.
#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

namespace kessamoor::testing {

#ifdef _WIN32
inline constexpr bool HAS_POSIX_DEVICES = false;
inline constexpr bool HAS_SYMLINKS = false;
inline constexpr bool HAS_FIFOS = false;
inline constexpr const char* THROUGH_A_FILE = "No such file or directory";
#else
inline constexpr bool HAS_POSIX_DEVICES = true;
inline constexpr bool HAS_SYMLINKS = true;
inline constexpr bool HAS_FIFOS = true;
inline constexpr const char* THROUGH_A_FILE = "Not a directory";
#endif

// A case that names one of POSIX's devices, where the system has none.
inline bool needs_missing_device(const std::filesystem::path& p) {
  const std::string name = p.generic_string();
  return !HAS_POSIX_DEVICES && (name.starts_with("/dev/") || name.starts_with("/proc/"));
}

// A named FIFO at p; false where the system has none, or it could not be made.
inline bool make_fifo(const std::filesystem::path& p) {
#ifdef _WIN32
  (void)p;
  return false;
#else
  return ::mkfifo(p.c_str(), 0644) == 0;
#endif
}

}  // namespace kessamoor::testing
