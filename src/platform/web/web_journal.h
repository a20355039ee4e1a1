// SPDX-License-Identifier: GPL-3.0-or-later
// The page's kept game lives in the browser's localStorage, an entry for each of
// the window's files: kessamoor/journal.script, kessamoor/journal.script.bad and
// kessamoor/last-game.script. Each flush of the journal is stored at once.
#pragma once

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/host/keep/journal_keeper.h"

namespace kessamoor {

class PageStorage : public JournalStore {
 public:
  // Problems are told on err, one line; the storage is then not usable().
  explicit PageStorage(std::ostream& err);

  // The store to keep the game in, or none (a browser that keeps nothing).
  JournalStore* usable() { return usable_ ? this : nullptr; }

  std::string where(std::string_view name) const override;
  std::optional<std::string> read(std::string_view name) override;
  std::string move(std::string_view from, std::string_view to) override;
  void remove(std::string_view name) override;
  std::ostream* open(std::string_view name, bool append) override;
  void close() override;

 private:
  // What is written, added to the entry at each flush.
  class Entry : public std::streambuf {
   public:
    std::string name;

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

   private:
    std::string pending_;
  };

  bool usable_ = false;
  Entry entry_;
  std::ostream out_{&entry_};
};

}  // namespace kessamoor
