// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kessamoor {

namespace {

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ScriptFile read_script_file(const std::filesystem::path& path) {
  ScriptFile r;
  const auto cannot = [&](const std::string& why) {
    r.text.clear();
    r.error = path.string() + ": cannot read the script: " + why;
    return std::move(r);
  };
  const Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return cannot(std::strerror(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return cannot(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return cannot(std::strerror(EISDIR));
  const std::string too_big =
      "it is larger than " + std::to_string(MOST_SCRIPT_BYTES >> 20) + " MiB";
  if (S_ISREG(st.st_mode)) {
    if (static_cast<std::size_t>(st.st_size) > MOST_SCRIPT_BYTES) return cannot(too_big);
    r.text.reserve(static_cast<std::size_t>(st.st_size));
  }
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(f.fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return cannot(std::strerror(errno));
    if (n == 0) return r;
    if (r.text.size() + static_cast<std::size_t>(n) > MOST_SCRIPT_BYTES) return cannot(too_big);
    r.text.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace kessamoor
