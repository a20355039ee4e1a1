// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/host/os/regular_file.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// The permissions a plain open would give a new file: 0666 less the umask. The
// umask can only be read by setting it, so it is set back at once.
mode_t new_file_mode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int open_to_read(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int open_to_write(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

int create_new_file(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

int create_temp_beside(const fs::path& target, fs::path& temp,
                       std::optional<fs::perms> permissions) {
  std::string pattern = target.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fd;
  temp = pattern;
  ::fchmod(fd, permissions ? static_cast<mode_t>(*permissions) & 07777 : new_file_mode());
  return fd;
}

int64_t read_some(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }

int64_t write_some(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

bool write_all_at(int fd, uint64_t offset, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int close_file(int fd) { return ::close(fd); }

int open_null_device() { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }

std::optional<FileId> file_id(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

bool names_open_stream(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  const std::string name = fs::absolute(path, ec).lexically_normal().string();
  return name.starts_with("/dev/") || name.starts_with("/proc/");
}

namespace {

constexpr int open_flags(RegularFile::Use use) {
  switch (use) {
    case RegularFile::TO_READ:
      return O_RDONLY;
    case RegularFile::TO_CUT:
      return O_WRONLY;
    case RegularFile::TO_APPEND:
      return O_WRONLY | O_APPEND | O_CREAT;
    case RegularFile::TO_LOCK:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

}  // namespace

RegularFile::RegularFile(const fs::path& path, Use use) {
  // Without O_NONBLOCK a pipe would hold the open until a writer came.
  fd_ = ::open(path.c_str(), open_flags(use) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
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

std::string RegularFile::cut(uint64_t length) {
  if (found_ != OPEN) return why_;
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) return std::strerror(errno);
  if (::fsync(fd_) != 0) return std::strerror(errno);
  size_ = length;
  return {};
}

bool RegularFile::lock() { return found_ == OPEN && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

Moved move_file(const fs::path& from, const fs::path& to, bool replace, std::string& why) {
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
