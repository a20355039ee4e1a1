// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/output_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/host/os/files.h"
#include "platform/host/os/regular_file.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// Writes are gathered up to this much before they go to the file.
constexpr std::size_t BUFFER_BYTES = 64 * 1024;

// Where the bytes really go: a link is followed, so that it keeps pointing at
// the file it names.
fs::path followed(const fs::path& target) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(target, ec);
  return ec ? target : real;
}

}  // namespace

OutputFile::OutputFile(const fs::path& target) : target_(target), final_(followed(target)) {
  if (target.empty()) {
    fail("no file name");
    return;
  }
  std::error_code ec;
  const fs::file_status st = fs::status(final_, ec);
  const bool exists = fs::exists(st);
  if (fs::is_directory(st)) {
    fail(std::strerror(EISDIR));
    return;
  }
  if ((exists && !fs::is_regular_file(st)) || names_open_stream(target)) {
    // A device or a pipe cannot be replaced, only written to; nor can the file
    // behind /dev/stdout, which others may write to as well.
    fd_ = open_to_write(target);
    if (fd_ < 0) fail(std::strerror(errno));
    return;
  }
  // The file keeps the permissions it had, or gets those a new file would.
  fd_ = create_temp_beside(final_, temp_, exists ? std::optional(st.permissions()) : std::nullopt);
  if (fd_ < 0) fail(std::strerror(errno));
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write " + target_.string() + ": " + why;
  return false;
}

void OutputFile::discard() {
  if (fd_ >= 0) close_file(fd_);
  fd_ = -1;
  std::error_code ec;
  if (!temp_.empty() && !committed_) fs::remove(temp_, ec);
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
    const int64_t n = write_some(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(std::strerror(n < 0 ? errno : EIO));
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::write_at(uint64_t offset, std::span<const uint8_t> bytes) {
  if (!flush()) return false;
  return write_all_at(fd_, offset, bytes.data(), bytes.size()) || fail(std::strerror(errno));
}

bool OutputFile::commit() {
  if (committed_) return ok();
  if (!flush()) return false;
  const int fd = fd_;
  fd_ = -1;
  if (close_file(fd) != 0) return fail(std::strerror(errno));
  // In one step, over what is there: a reader finds the old file or the new.
  std::string why;
  if (!temp_.empty() && move_file(temp_, final_, true, why) != Moved::MOVED) return fail(why);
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
  // A device (NUL, /dev/null) takes any number of outputs.
  if (names_open_stream(a) || names_open_stream(b)) return false;
  const std::optional<FileId> id_a = file_id(a), id_b = file_id(b);
  if (id_a && id_b) return *id_a == *id_b;
  if (id_a || id_b) return false;
  std::error_code ec;
  return followed(fs::absolute(a, ec)) == followed(fs::absolute(b, ec));
}

}  // namespace kessamoor
