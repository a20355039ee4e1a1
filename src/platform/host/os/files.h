// SPDX-License-Identifier: GPL-3.0-or-later
// Files by descriptor, one form for every system: POSIX's own, and on Windows the
// C runtime's (binary, wide-character names, not inherited by child programs).
// A call that fails returns -1 (or false) with errno set, as POSIX's do, so that
// every system says a failure in the same words. The program's own files (the kept
// game, the settings) are platform/host/os/regular_file.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace kessamoor {

int open_to_read(const std::filesystem::path& path);
// An existing file (a device, a pipe) to write to, emptied if it is a file.
int open_to_write(const std::filesystem::path& path);
// A new file, only if nothing has the name yet (EEXIST when something has).
int create_new_file(const std::filesystem::path& path);
// A new file beside `target`, under a name made from its name that nothing else
// has, named in `temp`; with the permissions given, else those a new file gets.
int create_temp_beside(const std::filesystem::path& target, std::filesystem::path& temp,
                       std::optional<std::filesystem::perms> permissions);

// Each moves some of the bytes, as many as it returns; -1 on failure.
int64_t read_some(int fd, void* data, std::size_t size);
int64_t write_some(int fd, const void* data, std::size_t size);
// All of them, at `offset`, leaving where the next write_some goes as it was.
bool write_all_at(int fd, uint64_t offset, const void* data, std::size_t size);
int close_file(int fd);
// The null device (/dev/null, NUL), to write what nobody is to see.
int open_null_device();

// What tells one file from every other (links followed): a device and an inode,
// or a volume and a file index.
struct FileId {
  uint64_t volume = 0;
  uint64_t file = 0;
  bool operator==(const FileId&) const = default;
};
std::optional<FileId> file_id(const std::filesystem::path& path);

// A name for a stream already open rather than a file: an existing /dev/stdout or
// /proc/self/fd/1, or Windows' CON and NUL.
bool names_open_stream(const std::filesystem::path& path);

}  // namespace kessamoor
