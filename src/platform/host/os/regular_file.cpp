// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/regular_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kessamoor {

RegularFile::RegularFile(const std::filesystem::path& path, int flags) {
  // Without O_NONBLOCK a pipe would hold the open until a writer came.
  fd_ = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    found_ = errno == ENOENT ? ABSENT : errno == EISDIR ? NOT_A_FILE : FAILED;
    why_ = std::strerror(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    why_ = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    found_ = NOT_A_FILE;
  } else {
    found_ = OPEN;
    size_ = static_cast<uint64_t>(st.st_size);
    // Reads and writes of a plain file wait for the disk as they should.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RegularFile::read_all(std::size_t most) {
  if (found_ != OPEN) return std::nullopt;
  std::string text;
  if (size_ > most) return std::nullopt;
  text.reserve(static_cast<std::size_t>(size_));
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd_, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why_ = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return text;
    // A file that grows while it is read is still bounded.
    if (text.size() + static_cast<std::size_t>(n) > most) {
      size_ = most + 1;
      return std::nullopt;
    }
    text.append(block, static_cast<std::size_t>(n));
  }
}

std::string RegularFile::cut(uint64_t length) {
  if (found_ != OPEN) return why_;
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) return std::strerror(errno);
  if (::fsync(fd_) != 0) return std::strerror(errno);
  size_ = length;
  return {};
}

bool RegularFile::lock() { return found_ == OPEN && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

AppendStream::AppendStream() : std::ostream(&buffer_) {}

bool AppendStream::open(const std::filesystem::path& path) {
  close();
  clear();
  buffer_.failed = false;
  buffer_.file.emplace(path, O_WRONLY | O_APPEND | O_CREAT);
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
  if (!file || failed) {
    pending.clear();
    return failed ? -1 : 0;
  }
  std::size_t done = 0;
  while (done < pending.size()) {
    const ssize_t n = ::write(file->fd(), pending.data() + done, pending.size() - done);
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

Moved move_file(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                std::string& why) {
  int done = replace ? ::rename(from.c_str(), to.c_str())
                     : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (done != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system that cannot refuse in the rename itself: the name is looked
    // at first. Only this program writes in the folder while it holds the lock.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return Moved::TAKEN;
    done = ::rename(from.c_str(), to.c_str());
  }
  if (done == 0) return Moved::MOVED;
  if (errno == EEXIST) return Moved::TAKEN;
  why = std::strerror(errno);
  return Moved::FAILED;
}

}  // namespace kessamoor
