// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/game_keeper.h"

#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

// An empty dir_ is how the folder says it is not usable(), so each failure below tells err its
// reason and clears it. A dir given empty returns at once, with nothing told.
JournalFolder::JournalFolder(fs::path dir, std::ostream& err) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    err << "kessamoor: cannot keep the game in " << dir_.string() << ": " << ec.message() << "\n";
    dir_.clear();
    return;
  }
  const fs::path lock = dir_ / "journal.lock";
  // The lock is on a file of its own, since the journal itself may be moved aside and opened anew.
  // Kept in lock_, it lasts as long as this object.
  lock_.emplace(lock, RegularFile::TO_LOCK);
  if (lock_->found() == RegularFile::NOT_A_FILE) {
    err << "kessamoor: " << lock.string()
        << " is not a file, so the kept game cannot be locked; this game will not be kept\n";
  } else if (lock_->found() != RegularFile::OPEN) {
    err << "kessamoor: cannot open " << lock.string() << ": " << lock_->why()
        << "; this game will not be kept\n";
  } else if (!lock_->lock()) {
    err << "kessamoor: another kessamoor is playing the kept game; this game will not be kept\n";
  } else {
    // Only here do lock_ and dir_ both stay set; the three failures above fall through to the
    // reset.
    return;
  }
  lock_.reset();
  dir_.clear();
}

StoredText JournalFolder::read(std::string_view name, std::size_t most) {
  RegularFile file(dir_ / name, RegularFile::TO_READ);
  StoredText r;
  switch (file.found()) {
    case RegularFile::ABSENT:
      return r;
    case RegularFile::NOT_A_FILE:
      r.found = StoredText::NOT_A_FILE;
      return r;
    case RegularFile::FAILED:
      r.found = StoredText::UNREADABLE;
      r.why = file.why();
      return r;
    case RegularFile::OPEN:
      break;
  }
  if (std::optional<std::string> text = file.read_all(most)) {
    r.found = StoredText::TEXT;
    r.text = std::move(*text);
  } else {
    // read_all gives no text for a file over the limit as well as for a failed read, so the size
    // tells the two apart.
    r.found = file.size() > most ? StoredText::TOO_BIG : StoredText::UNREADABLE;
    r.why = file.why();
  }
  return r;
}

// Empty means moved; TAKEN is a fixed answer callers can tell from the other reasons, which come
// from move_file through why.
std::string JournalFolder::move(std::string_view from, std::string_view to, bool replace) {
  std::string why;
  const Moved moved = move_file(dir_ / from, dir_ / to, replace, why);
  if (moved == Moved::TAKEN) return std::string(TAKEN);
  return moved == Moved::MOVED ? std::string() : why;
}

std::string JournalFolder::cut(std::string_view name, std::size_t length) {
  RegularFile file(dir_ / name, RegularFile::TO_CUT);
  if (file.found() == RegularFile::NOT_A_FILE) return "it is not a file";
  return file.cut(length);
}

// The stream returned is the folder's own out_, which close() shuts, so callers must not delete
// it.
std::ostream* JournalFolder::open(std::string_view name) {
  return out_.open(dir_ / name) ? &out_ : nullptr;
}

}  // namespace kessamoor
