// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program keeps for itself (the kept game, its lock, the settings)
// are plain files or nothing: one opened is checked before anything is read or
// written, and never waited on. A pipe, a device or a folder in its place would
// hold the program at its start, or take what was meant for the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace kessamoor {

class RegularFile {
 public:
  enum Found { OPEN, ABSENT, NOT_A_FILE, FAILED };
  // What the file is opened for: to read it; to cut it short; to write after what
  // it holds, made if need be; to hold its lock, made if need be.
  enum Use { TO_READ, TO_CUT, TO_APPEND, TO_LOCK };
  RegularFile(const std::filesystem::path& path, Use use);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Found found() const { return found_; }
  // FAILED: the reason, as the system says it.
  const std::string& why() const { return why_; }
  // The descriptor, for platform/host/os/files.h's calls.
  int fd() const { return fd_; }
  uint64_t size() const { return size_; }

  // All of it, when it is at most `most` bytes; none when it is larger or cannot
  // be read (why() then says which).
  std::optional<std::string> read_all(std::size_t most);
  // Keeps its first `length` bytes: empty, else why not.
  std::string cut(uint64_t length);
  // Held for this program alone while the file is open: false when another has it.
  bool lock();

 private:
  Found found_ = FAILED;
  int fd_ = -1;
  uint64_t size_ = 0;
  std::string why_;
};

// Writes after what a file holds, each flush at once and whole or not at all: after
// a write that failed nothing more is written, so that no later line is joined to
// a line cut short.
class AppendStream : public std::ostream {
 public:
  AppendStream();
  // The stream writes to this open file; false when it is not a plain file.
  bool open(const std::filesystem::path& path);
  void close();

 private:
  struct Buffer : std::streambuf {
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    std::optional<RegularFile> file;
    std::string pending;
    bool failed = false;
  };
  Buffer buffer_;
};

// Gives a file (or whatever is there) a new name, at once and whole. replace: in
// place of what has that name; else a name that is taken is left as it is.
enum class Moved { MOVED, TAKEN, FAILED };
Moved move_file(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                std::string& why);

}  // namespace kessamoor
