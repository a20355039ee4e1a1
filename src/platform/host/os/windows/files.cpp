// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <random>
#include <string>
#include <system_error>

#include "platform/host/os/regular_file.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// Opens, reads, writes, locks and moves files through the C runtime's descriptors, with direct
// Windows calls where those do not reach. Files opened by descriptor get the two flags here: bytes
// pass unchanged, with no "\n" made "\r\n", and child processes do not inherit the descriptor.
// Failures are mostly told through errno, which RegularFile and move_file turn into words;
// move_file has to translate its Windows error first.
constexpr int BINARY = _O_BINARY | _O_NOINHERIT;

// The path goes in as wide characters, so names outside the current code page still open. The two
// permission bits matter only when the flags create a file.
int open_path(const fs::path& path, int flags) {
  return ::_wopen(path.c_str(), flags | BINARY, _S_IREAD | _S_IWRITE);
}

// errno for the last failure of a Windows call, for the few that the C runtime
// does not make: the words then match those of every other failure.
void set_errno_from_last_error() {
  // This has to run straight after the failed call, since a later Windows call may replace the
  // error it reads. The EEXIST case matters beyond wording: move_file tells a taken name from a
  // failure by it.
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_NOT_SAME_DEVICE:
      errno = EXDEV;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    default:
      errno = EIO;
      break;
  }
}

}  // namespace

int open_to_read(const fs::path& path) { return open_path(path, _O_RDONLY); }

// Empties a file that exists but never makes one: a missing file fails with ENOENT.
int open_to_write(const fs::path& path) { return open_path(path, _O_WRONLY | _O_TRUNC); }

// _O_EXCL makes the check and the creation one step, so a file already there is refused with
// EEXIST and not overwritten.
int create_new_file(const fs::path& path) {
  return open_path(path, _O_WRONLY | _O_CREAT | _O_EXCL);
}

// Windows keeps no permission bits to carry over but read-only, which a file
// being replaced cannot have.
int create_temp_beside(const fs::path& target, fs::path& temp, std::optional<fs::perms>) {
  static constexpr char letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".tmp-";
    // sizeof counts the closing null, hence the -1: 62 letters, and six of them give about 57
    // billion names.
    for (int i = 0; i < 6; ++i) suffix += letters[pick() % (sizeof letters - 1)];
    fs::path name = target;
    // += lengthens the file name where / would go into a folder: "game.sav" becomes something like
    // "game.sav.tmp-a1B2c3". The file stays in the target's folder, so a later rename need not
    // cross volumes.
    name += suffix;
    const int fd = open_path(name, _O_RDWR | _O_CREAT | _O_EXCL);
    if (fd >= 0) {
      temp = name;
      return fd;
    }
    // Only a name already taken is worth another try; any other error would come back each time.
    // After 100 taken names the result is -1 with errno still EEXIST.
    if (errno != EEXIST) return fd;
  }
  return -1;
}

int64_t read_some(int fd, void* data, std::size_t size) {
  // _read takes an unsigned count but returns an int, so a request is held to 1 GiB, which fits
  // both. Fewer bytes than asked for may come back, so callers must loop.
  return ::_read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

int64_t write_some(int fd, const void* data, std::size_t size) {
  return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

// Writes at an offset and then puts the descriptor back where it was, so that writing in sequence
// can go on after it. The position is shared by all users of the descriptor, so nothing else may
// use it meanwhile.
bool write_all_at(int fd, uint64_t offset, const void* data, std::size_t size) {
  const __int64 end = ::_lseeki64(fd, 0, SEEK_CUR);
  if (end < 0 || ::_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const int64_t n = write_some(fd, bytes + done, size - done);
    // A write of zero bytes sets no errno, so one is given here; it also ends a loop that would
    // make no progress.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::_lseeki64(fd, end, SEEK_SET) >= 0;
}

int close_file(int fd) { return ::_close(fd); }

int open_null_device() { return ::_open("NUL", _O_WRONLY | BINARY); }

std::optional<FileId> file_id(const fs::path& path) {
  // Opened to ask, not to read: a folder, or a file another program has open.
  HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  if (!known) return std::nullopt;
  // Volume and file index together tell whether two paths name the same file. The braces widen the
  // high half before the shift: high 1 and low 2 give 4294967298.
  return FileId{info.dwVolumeSerialNumber,
                uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

bool names_open_stream(const fs::path& path) {
  std::wstring name = path.filename().wstring();
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  // Windows takes a device name with an extension for the device itself: "nul.txt" is cut to "NUL"
  // and matches, while "my.con" is cut to "MY" and does not.
  if (const auto dot = name.find(L'.'); dot != std::wstring::npos) name.resize(dot);
  return name == L"CON" || name == L"NUL" || name == L"CONOUT$" || name == L"CONIN$";
}

namespace {

// TO_CUT has no _O_TRUNC, as cut() must still find the bytes it keeps. _O_APPEND sends every write
// to the file's end, wherever the position was.
constexpr int open_flags(RegularFile::Use use) {
  switch (use) {
    case RegularFile::TO_READ:
      return _O_RDONLY;
    case RegularFile::TO_CUT:
      return _O_WRONLY;
    case RegularFile::TO_APPEND:
      return _O_WRONLY | _O_APPEND | _O_CREAT;
    case RegularFile::TO_LOCK:
      return _O_RDWR | _O_CREAT;
  }
  return _O_RDONLY;
}

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

// No open waits on Windows (a named pipe is not a file name here), so only what is
// found is checked.
RegularFile::RegularFile(const fs::path& path, Use use) {
  fd_ = open_path(path, open_flags(use));
  if (fd_ < 0) {
    std::error_code ec;
    // A folder is refused as any file one may not open.
    found_ = errno == ENOENT                                 ? ABSENT
             : errno == EACCES && fs::is_directory(path, ec) ? NOT_A_FILE
                                                             : FAILED;
    why_ = std::strerror(errno);
    return;
  }
  struct _stat64 st {};
  if (::_fstat64(fd_, &st) != 0) {
    why_ = std::strerror(errno);
  } else if ((st.st_mode & _S_IFMT) != _S_IFREG) {
    found_ = NOT_A_FILE;
  } else {
    found_ = OPEN;
    size_ = static_cast<uint64_t>(st.st_size);
    return;
  }
  ::_close(fd_);
  // A file that is not OPEN keeps no descriptor, so fd() gives -1 and the destructor does not
  // close it a second time.
  fd_ = -1;
}

std::string RegularFile::cut(uint64_t length) {
  if (found_ != OPEN) return why_;
  // _chsize_s returns its error code directly, unlike _commit, which returns -1 and sets errno.
  // size_ changes only once the new length has been flushed to the disk.
  if (const errno_t e = ::_chsize_s(fd_, static_cast<__int64>(length)); e != 0)
    return std::strerror(e);
  if (::_commit(fd_) != 0) return std::strerror(errno);
  size_ = length;
  return {};
}

// Another program that asks for the same byte is refused until this one closes.
bool RegularFile::lock() {
  if (found_ != OPEN) return false;
  // A zeroed OVERLAPPED means offset 0, so the lock covers the first byte; Windows allows this
  // even in an empty file.
  OVERLAPPED at{};
  return ::LockFileEx(handle_of(fd_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at);
}

Moved move_file(const fs::path& from, const fs::path& to, bool replace, std::string& why) {
  const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (::MoveFileExW(from.c_str(), to.c_str(), how)) return Moved::MOVED;
  set_errno_from_last_error();
  if (errno == EEXIST) return Moved::TAKEN;
  why = std::strerror(errno);
  return Moved::FAILED;
}

}  // namespace kessamoor
