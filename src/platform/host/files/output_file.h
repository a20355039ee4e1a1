// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program writes, whole or not at all. Bytes go to a temporary file
// beside the target, which is renamed over it only once it is complete, so a failed
// or interrupted run never leaves a cut file where a whole one was. A target that is
// a device or a pipe (/dev/null, /dev/stdout) is written straight to instead.
//
//   OutputFile out(path);
//   out.write(text);            // as often as needed; flush() to send it on now
//   if (!out.commit()) complain(out.error());
//
// An OutputFile destroyed before commit() removes its temporary file and leaves the
// target as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace kessamoor {

class OutputFile {
 public:
  // Opens the temporary file; error() says why when it could not.
  explicit OutputFile(const std::filesystem::path& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Each is false once anything has failed; the first failure is kept in error().
  bool write(std::string_view bytes);
  bool write(std::span<const uint8_t> bytes);
  bool flush();  // what is written so far goes to the file now
  // Puts bytes over some already written (a header whose sizes came last); a
  // pipe cannot take this.
  bool write_at(uint64_t offset, std::span<const uint8_t> bytes);
  // Flushed, closed and renamed into place.
  bool commit();

  bool ok() const { return error_.empty(); }
  // "cannot write PATH: REASON", with the path as the caller gave it.
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  bool fail(const std::string& why);
  void discard();

  std::filesystem::path target_;  // as given, for messages
  std::filesystem::path final_;   // where it goes: the target with its links followed
  std::filesystem::path temp_;    // empty when written straight to the target
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
  bool committed_ = false;
};

// An OutputFile as a stream, for code that writes to a std::ostream: std::flush
// sends what was written to the file, and a failure sets the stream's badbit.
// on_failure, when given, hears the first failure's line as it happens.
class OutputFileStream : public std::ostream {
 public:
  explicit OutputFileStream(const std::filesystem::path& target,
                            std::function<void(const std::string&)> on_failure = {});
  OutputFile& file() { return buffer_.file; }

 private:
  struct Buffer : std::streambuf {
    Buffer(const std::filesystem::path& target, std::function<void(const std::string&)> heard);
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
    void heard_failure(bool was_ok);

    OutputFile file;
    std::function<void(const std::string&)> on_failure;
  };
  Buffer buffer_;
};

// A whole file in one call: empty, or the line saying what went wrong.
std::string write_output_file(const std::filesystem::path& target, std::string_view bytes);

// True when both name one file (one file ID: device and inode, links followed); a path that
// does not exist yet is the same as another only when both resolve to one name.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace kessamoor
