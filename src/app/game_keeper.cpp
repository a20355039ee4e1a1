// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_keeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <iterator>
#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// A journal may parse well and still hold no key, such as a header alone or with a language line.
// Only KEY and BURST steps count as something to play again.
bool has_keys(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps)
    if (s.kind == ScriptStep::KEY || s.kind == ScriptStep::BURST) return true;
  return false;
}

}  // namespace

std::string journal_header() {
  return "# kessamoor " KESSAMOOR_VERSION ": the game in progress, each key at the tick it came";
}

GameKeeper::GameKeeper(fs::path dir, bool new_game, std::ostream& err)
    : dir_(std::move(dir)), err_(err) {
  // An empty dir_ is how the keeper marks a game that is not kept. The failures below clear it
  // too, so that out_ never opens and journal() gives null.
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    err_ << "kessamoor: cannot keep the game in " << dir_.string() << ": " << ec.message() << "\n";
    dir_.clear();
    return;
  }
  // One program at a time keeps the game: two writing one journal would spoil it.
  lock_fd_ = ::open((dir_ / "journal.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // LOCK_NB makes a second program give up at once instead of waiting. The lock belongs to the
  // open descriptor and not to the file, so a journal.lock left on disk by a killed program blocks
  // nobody.
  if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    err_ << "kessamoor: another kessamoor is playing the kept game; this game will not be kept\n";
    dir_.clear();
    return;
  }
  // This must come before load(), which then finds no journal and leaves replay_ empty, so that a
  // fresh one starts.
  if (new_game && fs::exists(journal_path(), ec)) move_to_last_game();
  load();
  start_journal(replay_.empty());
}

GameKeeper::~GameKeeper() {
  // The journal is closed before the lock is let go, so that the next program to get the lock
  // finds it fully written.
  out_.close();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void GameKeeper::load() {
  std::ifstream in(journal_path(), std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (text.empty()) return;
  const std::size_t first_end = text.find('\n');
  const std::string first = text.substr(0, first_end);
  // The header holds the version, so a journal from any other version is put aside without being
  // parsed.
  if (first != journal_header()) {
    put_aside(first.starts_with("# kessamoor ") ? "written by another version" : "not a kept game");
    return;
  }
  Script script = parse_script(text, journal_path().string());
  if (!script.ok()) {
    put_aside(script.error);
    return;
  }
  // With replay_ left empty, the constructor starts a fresh journal over this one.
  if (!has_keys(script.steps)) return;  // nothing yet to go on with
  replay_ = std::move(script.steps);
  replayed_text_ = first_end == std::string::npos ? "" : text.substr(first_end + 1);
  if (!replayed_text_.empty() && !replayed_text_.ends_with('\n')) replayed_text_ += '\n';
}

void GameKeeper::start_journal(bool fresh) {
  if (dir_.empty()) return;
  if (fresh) {
    out_.open(journal_path(), std::ios::binary | std::ios::trunc);
    out_ << journal_header() << "\n" << std::flush;
  } else {
    out_.open(journal_path(), std::ios::binary | std::ios::app);
    // A last line cut short (a program killed while writing it) is ended first.
    std::ifstream in(journal_path(), std::ios::binary | std::ios::ate);
    // Opened at its end, the file gives its size from tellg; an empty one has no last byte to step
    // back to.
    if (in.tellg() > 0 && in.seekg(-1, std::ios::end) && in.get() != '\n') out_ << "\n";
    out_ << std::flush;
  }
  // Closing out_ turns journal() null and makes finish() do nothing.
  if (!out_) {
    err_ << "kessamoor: cannot write " << journal_path().string()
         << "; this game will not be kept\n";
    out_.close();
  }
}

void GameKeeper::put_aside(const std::string& why) {
  const fs::path bad = journal_path().string() + ".bad";
  std::error_code ec;
  fs::rename(journal_path(), bad, ec);
  if (ec) fs::remove(journal_path(), ec);
  err_ << "kessamoor: the kept game does not play back (" << why << "); it is kept as "
       << bad.string() << " and a new game starts\n";
}

void GameKeeper::move_to_last_game() {
  std::error_code ec;
  fs::rename(journal_path(), dir_ / LAST_GAME, ec);
  if (ec)
    err_ << "kessamoor: cannot move " << journal_path().string() << " to " << LAST_GAME << ": "
         << ec.message() << "\n";
}

void GameKeeper::replay_failed(const std::string& why) {
  if (dir_.empty()) return;
  // The journal is closed before it is renamed, so that no later key can go into the file put
  // aside.
  out_.close();
  put_aside(why);
  replay_.clear();
  replayed_text_.clear();
  start_journal(true);
}

void GameKeeper::finish(bool window_closed) {
  if (!out_.is_open()) return;
  // The flush result matters only for a closed window, whose journal the next start plays again.
  // An ended game's journal is moved either way.
  const bool written = static_cast<bool>(out_.flush());
  out_.close();
  if (!window_closed)
    move_to_last_game();
  else if (!written)
    err_ << "kessamoor: cannot write " << journal_path().string()
         << "; the game may not go on where it was left\n";
}

}  // namespace kessamoor
