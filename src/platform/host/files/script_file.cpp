// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/script_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/host/os/files.h"

namespace kessamoor {

namespace {

// Reads a whole script into memory through a descriptor that Fd closes on every way out.
// Directories and oversized regular files are turned away early, then blocks are gathered until
// the end of input, an error or the size limit.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close_file(fd);
  }
};

}  // namespace

ScriptFile read_script_file(const std::filesystem::path& path) {
  ScriptFile r;
  const auto cannot = [&](const std::string& why) {
    // A failure part way hands back no half-read text beside its error.
    r.text.clear();
    r.error = path.string() + ": cannot read the script: " + why;
    return std::move(r);
  };
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(st)) return cannot(std::strerror(EISDIR));
  const Fd f{open_to_read(path)};
  if (f.fd < 0) return cannot(std::strerror(errno));
  const std::string too_big =
      "it is larger than " + std::to_string(MOST_SCRIPT_BYTES >> 20) + " MiB";
  // Only a regular file has a size to ask for beforehand; pipes and files that grow meanwhile are
  // held to the limit in the loop.
  if (std::filesystem::is_regular_file(st)) {
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > MOST_SCRIPT_BYTES) return cannot(too_big);
    if (!ec) r.text.reserve(static_cast<std::size_t>(size));
  }
  char block[65536];
  for (;;) {
    const int64_t n = read_some(f.fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return cannot(std::strerror(errno));
    if (n == 0) return r;
    // Tested before appending, so the text never passes 64 MiB.
    if (r.text.size() + static_cast<std::size_t>(n) > MOST_SCRIPT_BYTES) return cannot(too_big);
    r.text.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace kessamoor
