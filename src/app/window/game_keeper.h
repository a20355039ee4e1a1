// SPDX-License-Identifier: GPL-3.0-or-later
// The window's kept game lives in files of the state directory: journal.script,
// and beside it journal.script.bad and last-game.script.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/window/user_dirs.h"
#include "platform/host/keep/journal_keeper.h"

namespace kessamoor {

// The kept game's files in dir, for one program at a time: two writing one journal
// would spoil it.
class JournalFolder : public JournalStore {
 public:
  // Problems are told on err, one line; the folder is then not usable().
  JournalFolder(std::filesystem::path dir, std::ostream& err);
  ~JournalFolder() override;
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;

  // The store to keep the game in, or none.
  JournalStore* usable() { return dir_.empty() ? nullptr : this; }

  std::string where(std::string_view name) const override { return (dir_ / name).string(); }
  std::optional<std::string> read(std::string_view name) override;
  std::string move(std::string_view from, std::string_view to) override;
  void remove(std::string_view name) override;
  std::ostream* open(std::string_view name, bool append) override;
  void close() override { out_.close(); }

 private:
  std::filesystem::path dir_;
  int lock_fd_ = -1;
  std::ofstream out_;
};

}  // namespace kessamoor
