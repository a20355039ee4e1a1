// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// Writes are gathered up to this much before they go to the file.
constexpr std::size_t BUFFER_BYTES = 64 * 1024;

// The permissions a plain open would give a new file: 0666 less the umask. The
// umask can only be read by setting it, so it is set back at once.
mode_t new_file_mode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Where the bytes really go: a link is followed, so that it keeps pointing at
// the file it names.
fs::path followed(const fs::path& target) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(target, ec);
  return ec ? target : real;
}

// /dev/stdout, /dev/fd/N, /proc/self/fd/N: a name for a stream already open.
bool is_stream_name(const fs::path& target) {
  std::error_code ec;
  const std::string name = fs::absolute(target, ec).lexically_normal().string();
  return name.starts_with("/dev/") || name.starts_with("/proc/");
}

}  // namespace

OutputFile::OutputFile(const fs::path& target) : target_(target), final_(followed(target)) {
  if (target.empty()) {
    fail("no file name");
    return;
  }
  struct stat st {};
  const bool exists = ::stat(final_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    fail(std::strerror(EISDIR));
    return;
  }
  if (exists && (!S_ISREG(st.st_mode) || is_stream_name(target))) {
    // A device or a pipe cannot be replaced, only written to; nor can the file
    // behind /dev/stdout, which others may write to as well.
    fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) fail(std::strerror(errno));
    return;
  }
  std::string pattern = final_.string() + ".tmp-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    fail(std::strerror(errno));
    return;
  }
  temp_ = pattern;
  // The file keeps the permissions it had, or gets those a new file would.
  ::fchmod(fd_, exists ? (st.st_mode & 07777) : new_file_mode());
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write " + target_.string() + ": " + why;
  return false;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
  temp_.clear();
}

bool OutputFile::write(std::string_view bytes) {
  if (!ok()) return false;
  buffer_.append(bytes);
  return buffer_.size() < BUFFER_BYTES || flush();
}

bool OutputFile::write(std::span<const uint8_t> bytes) {
  return write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool OutputFile::flush() {
  if (!ok()) return false;
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::strerror(n < 0 ? errno : EIO));
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::write_at(uint64_t offset, std::span<const uint8_t> bytes) {
  if (!flush()) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::strerror(n < 0 ? errno : EIO));
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputFile::commit() {
  if (committed_) return ok();
  if (!flush()) return false;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return fail(std::strerror(errno));
  if (!temp_.empty() && ::rename(temp_.c_str(), final_.c_str()) != 0)
    return fail(std::strerror(errno));
  committed_ = true;
  return true;
}

OutputFileStream::OutputFileStream(const fs::path& target,
                                   std::function<void(const std::string&)> on_failure)
    : std::ostream(nullptr), buffer_(target, std::move(on_failure)) {
  rdbuf(&buffer_);
  if (!buffer_.file.ok()) setstate(std::ios::badbit);
}

OutputFileStream::Buffer::Buffer(const fs::path& target,
                                 std::function<void(const std::string&)> heard)
    : file(target), on_failure(std::move(heard)) {}

void OutputFileStream::Buffer::heard_failure(bool was_ok) {
  if (was_ok && !file.ok() && on_failure) on_failure(file.error());
}

OutputFileStream::Buffer::int_type OutputFileStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  const bool was_ok = file.ok();
  const bool written = file.write(std::string_view(&ch, 1));
  heard_failure(was_ok);
  return written ? c : traits_type::eof();
}

std::streamsize OutputFileStream::Buffer::xsputn(const char* s, std::streamsize n) {
  const bool was_ok = file.ok();
  const bool written = file.write(std::string_view(s, static_cast<std::size_t>(n)));
  heard_failure(was_ok);
  return written ? n : 0;
}

int OutputFileStream::Buffer::sync() {
  const bool was_ok = file.ok();
  const bool flushed = file.flush();
  heard_failure(was_ok);
  return flushed ? 0 : -1;
}

std::string write_output_file(const fs::path& target, std::string_view bytes) {
  OutputFile out(target);
  out.write(bytes);
  out.commit();
  return out.error();
}

bool same_file(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  const bool has_a = ::stat(a.c_str(), &sa) == 0;
  const bool has_b = ::stat(b.c_str(), &sb) == 0;
  if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (has_a || has_b) return false;
  std::error_code ec;
  return followed(fs::absolute(a, ec)) == followed(fs::absolute(b, ec));
}

}  // namespace kessamoor
