// SPDX-License-Identifier: GPL-3.0-or-later
// What every system shares of the program's own files: the opening, the cut and the
// lock are each system's own (os/posix/files.cpp, os/windows/files.cpp).
#include "platform/host/os/regular_file.h"

#include <cerrno>
#include <cstring>

#include "platform/host/os/files.h"

namespace kessamoor {

// Reads a file whole within a limit, and buffers text for a file that is only added to.
// AppendStream's output gathers in the buffer's pending string, and only a flush, which ends in
// sync(), hands it to write_some. The buffer owns the RegularFile it writes to, so dropping that
// file closes the descriptor here; a descriptor of -1 means there is nothing to close.
RegularFile::~RegularFile() {
  if (fd_ >= 0) close_file(fd_);
}

std::optional<std::string> RegularFile::read_all(std::size_t most) {
  if (found_ != OPEN) return std::nullopt;
  std::string text;
  if (size_ > most) return std::nullopt;
  text.reserve(static_cast<std::size_t>(size_));
  char block[65536];
  for (;;) {
    const int64_t n = read_some(fd_, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why_ = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return text;
    // A file that grows while it is read is still bounded.
    if (text.size() + static_cast<std::size_t>(n) > most) {
      // Makes size() exceed the limit, so a caller sees the file as too large even though it was
      // smaller when opened.
      size_ = most + 1;
      return std::nullopt;
    }
    text.append(block, static_cast<std::size_t>(n));
  }
}

AppendStream::AppendStream() : std::ostream(&buffer_) {}

bool AppendStream::open(const std::filesystem::path& path) {
  // The earlier file gets its pending text first; then the stream's error bits and the failed mark
  // are reset, or they would block the new file.
  close();
  clear();
  buffer_.failed = false;
  buffer_.file.emplace(path, RegularFile::TO_APPEND);
  if (buffer_.file->found() == RegularFile::OPEN) return true;
  buffer_.file.reset();
  return false;
}

void AppendStream::close() {
  flush();
  buffer_.file.reset();
  buffer_.pending.clear();
}

AppendStream::Buffer::int_type AppendStream::Buffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize AppendStream::Buffer::xsputn(const char* s, std::streamsize n) {
  pending.append(s, static_cast<std::size_t>(n));
  return n;
}

int AppendStream::Buffer::sync() {
  // Without a file the text is dropped and counts as success; after a failure it is dropped and
  // reported as -1.
  if (!file || failed) {
    pending.clear();
    return failed ? -1 : 0;
  }
  std::size_t done = 0;
  while (done < pending.size()) {
    // A write may take only part: of 100 bytes with 60 taken, the next call starts at byte 60.
    const int64_t n = write_some(file->fd(), pending.data() + done, pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pending.clear();
  return failed ? -1 : 0;
}

}  // namespace kessamoor
