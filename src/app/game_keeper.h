// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress, kept as a script of its keys (a journal) in the state
// directory, so that a closed window does not lose it: the next start plays the
// keys again and goes on. A game that ends, by itself or by its quit, leaves its
// journal as last-game.script, a record that --script plays back.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/user_dirs.h"
#include "platform/host/script.h"

namespace kessamoor {

// The journal's first line: the program and its version.
std::string journal_header();

class GameKeeper {
 public:
  static constexpr const char* JOURNAL = "journal.script";
  static constexpr const char* LAST_GAME = "last-game.script";

  // Looks for a kept game in dir (none is kept when dir is empty). new_game: the
  // kept game goes to last-game.script and a new one starts. Problems are told on
  // err, one line each; the game is then played without being kept.
  GameKeeper(std::filesystem::path dir, bool new_game, std::ostream& err);
  ~GameKeeper();
  GameKeeper(const GameKeeper&) = delete;
  GameKeeper& operator=(const GameKeeper&) = delete;

  // The keys that bring the kept game back to where it was; empty for a new game.
  const std::vector<ScriptStep>& replay() const { return replay_; }
  // The journal's lines after its first, to carry over into a --record file.
  const std::string& replayed_text() const { return replayed_text_; }
  // Where the platform writes the keys; null when the game is not kept.
  std::ostream* journal() { return out_.is_open() ? &out_ : nullptr; }

  // The keys did not bring back a game in progress: the journal is put aside as
  // .bad, one line says so, and a new journal starts.
  void replay_failed(const std::string& why);
  // The program ends: a window closed keeps the game for the next start; a game
  // that ended moves to last-game.script.
  void finish(bool window_closed);

 private:
  std::filesystem::path journal_path() const { return dir_ / JOURNAL; }
  void load();
  void put_aside(const std::string& why);
  void move_to_last_game();
  void start_journal(bool fresh);

  std::filesystem::path dir_;
  std::ostream& err_;
  int lock_fd_ = -1;
  std::ofstream out_;
  std::vector<ScriptStep> replay_;
  std::string replayed_text_;
};

}  // namespace kessamoor
