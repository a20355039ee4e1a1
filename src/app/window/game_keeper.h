// SPDX-License-Identifier: GPL-3.0-or-later
// The window's kept game lives in files of the state directory: journal.script,
// and beside it last-game.script and any journal put aside (journal.script.bad,
// journal.script.bad.1, ...).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/window/user_dirs.h"
#include "platform/host/keep/journal_keeper.h"
#include "platform/host/os/regular_file.h"

namespace kessamoor {

// The kept game's files in dir, for one program at a time: two writing one journal
// would spoil it.
class JournalFolder : public JournalStore {
 public:
  // Problems are told on err, one line; the folder is then not usable().
  JournalFolder(std::filesystem::path dir, std::ostream& err);
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;

  // The store to keep the game in, or none.
  JournalStore* usable() { return dir_.empty() ? nullptr : this; }

  std::string where(std::string_view name) const override { return (dir_ / name).string(); }
  StoredText read(std::string_view name, std::size_t most) override;
  std::string move(std::string_view from, std::string_view to, bool replace) override;
  std::string cut(std::string_view name, std::size_t length) override;
  std::ostream* open(std::string_view name) override;
  void close() override { out_.close(); }

 private:
  std::filesystem::path dir_;
  std::optional<RegularFile> lock_;
  AppendStream out_;
};

}  // namespace kessamoor
