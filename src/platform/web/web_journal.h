// SPDX-License-Identifier: GPL-3.0-or-later
// The page's kept game lives in the browser's localStorage, an entry for each of
// the window's files: kessamoor/journal.script, kessamoor/last-game.script and any
// journal put aside (kessamoor/journal.script.bad, ...). Each flush of the journal
// is stored at once, whole or not at all: a full storage keeps what it had.
#pragma once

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
  StoredText read(std::string_view name, std::size_t most) override;
  std::string move(std::string_view from, std::string_view to, bool replace) override;
  std::string cut(std::string_view name, std::size_t length) override;
  std::ostream* open(std::string_view name) override;
  void close() override;

 private:
  // What is written, added to the entry at each flush; after a flush the storage
  // refused, nothing more, so that no line is joined to one cut short.
  class Entry : public std::streambuf {
   public:
    std::string name;
    bool failed = false;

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
