// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress, kept as a script of its keys (a journal), so that a closed
// window or page does not lose it: the next start plays the keys again and goes
// on. A game that ends, by itself or by its quit, leaves its journal as the last
// game, a record that --script plays back. Where the scripts are kept (files in
// the state directory, the browser's storage) is the store's business.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/keep/script.h"

namespace kessamoor {

// The journal's first line: the program and its version.
std::string journal_header();

// Named texts the keeper reads, moves and writes.
class JournalStore {
 public:
  virtual ~JournalStore() = default;
  // The name as the player finds it (a path), for the lines that tell of it.
  virtual std::string where(std::string_view name) const = 0;
  // The whole text kept under a name; none when nothing is.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  // Puts what `from` holds under `to` (in place of what was there): empty, else why not.
  virtual std::string move(std::string_view from, std::string_view to) = 0;
  virtual void remove(std::string_view name) = 0;
  // Writes under a name, from nothing or after what is kept, keeping each flush;
  // the same stream every time, until close(). Null when it cannot be written.
  virtual std::ostream* open(std::string_view name, bool append) = 0;
  virtual void close() = 0;
};

class GameKeeper {
 public:
  static constexpr const char* JOURNAL = "journal.script";
  static constexpr const char* BAD = "journal.script.bad";
  static constexpr const char* LAST_GAME = "last-game.script";

  // Looks for a kept game in the store (none is kept without one). new_game: the
  // kept game goes to the last game and a new one starts. Problems are told on err,
  // one line each; the game is then played without being kept.
  GameKeeper(JournalStore* store, bool new_game, std::ostream& err);
  ~GameKeeper();
  GameKeeper(const GameKeeper&) = delete;
  GameKeeper& operator=(const GameKeeper&) = delete;

  // The keys that bring the kept game back to where it was; empty for a new game.
  const std::vector<ScriptStep>& replay() const { return replay_; }
  // The journal's lines after its first, to carry over into a --record file.
  const std::string& replayed_text() const { return replayed_text_; }
  // Where the platform writes the keys; null when the game is not kept.
  std::ostream* journal() { return out_; }

  // The keys did not bring back a game in progress: the journal is put aside as
  // .bad, one line says so, and a new journal starts.
  void replay_failed(const std::string& why);
  // The program ends: a window closed keeps the game for the next start; a game
  // that ended moves to the last game.
  void finish(bool window_closed);

 private:
  void load();
  void put_aside(const std::string& why);
  void move_to_last_game();
  void start_journal(bool fresh);
  void stop_writing();

  JournalStore* store_;
  std::ostream& err_;
  std::ostream* out_ = nullptr;
  std::vector<ScriptStep> replay_;
  std::string replayed_text_;
  bool ends_in_newline_ = true;  // the kept journal's last line is whole
};

}  // namespace kessamoor
