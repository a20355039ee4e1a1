// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/game_keeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <iterator>
#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

JournalFolder::JournalFolder(fs::path dir, std::ostream& err) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    err << "kessamoor: cannot keep the game in " << dir_.string() << ": " << ec.message() << "\n";
    dir_.clear();
    return;
  }
  lock_fd_ = ::open((dir_ / "journal.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    err << "kessamoor: another kessamoor is playing the kept game; this game will not be kept\n";
    dir_.clear();
  }
}

JournalFolder::~JournalFolder() {
  out_.close();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::optional<std::string> JournalFolder::read(std::string_view name) {
  std::ifstream in(dir_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

std::string JournalFolder::move(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(dir_ / from, dir_ / to, ec);
  return ec ? ec.message() : "";
}

void JournalFolder::remove(std::string_view name) {
  std::error_code ec;
  fs::remove(dir_ / name, ec);
}

std::ostream* JournalFolder::open(std::string_view name, bool append) {
  out_.close();
  out_.clear();
  out_.open(dir_ / name, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  return out_.is_open() ? &out_ : nullptr;
}

}  // namespace kessamoor
