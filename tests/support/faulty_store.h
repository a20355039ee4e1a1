// SPDX-License-Identifier: GPL-3.0-or-later
// A journal store in memory whose every operation can be made to fail (reading,
// moving, cutting, opening, each write), and which holds the keeper to its promise
// as it goes: nothing is ever cut but an unfinished last line, and nothing is
// replaced but the last game. What it caught is in broken().
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/keep/journal_keeper.h"

namespace kessamoor::testing {

class FaultyStore : public JournalStore {
 public:
  enum Op { READ, MOVE, CUT, OPEN, WRITE };
  // Asked before each operation: true makes it fail. A write that fails may have
  // stored part of what it was given first (as a full disk does).
  std::function<bool(Op)> fails = [](Op) { return false; };
  // How much of a failed write is stored before it fails.
  std::function<std::size_t(std::size_t)> part_written = [](std::size_t) { return 0; };

  std::map<std::string, std::string, std::less<>> texts;
  std::set<std::string, std::less<>> not_files;  // there, but not files (a pipe, a folder)
  std::set<std::string, std::less<>> unreadable;
  bool last_game_replaced = false;
  const std::string& broken() const { return broken_; }

  // As new: nothing kept, nothing failing.
  void clear() {
    fails = [](Op) { return false; };
    part_written = [](std::size_t) { return 0; };
    texts.clear();
    not_files.clear();
    unreadable.clear();
    last_game_replaced = false;
    broken_.clear();
    written_.clear();
  }

  std::string where(std::string_view name) const override { return "store/" + std::string(name); }

  StoredText read(std::string_view name, std::size_t most) override {
    StoredText r;
    const bool there = texts.contains(name) || not_files.contains(name);
    if (there && (unreadable.contains(name) || fails(READ))) {
      r.found = StoredText::UNREADABLE;
      r.why = "it cannot be read";
    } else if (not_files.contains(name)) {
      r.found = StoredText::NOT_A_FILE;
    } else if (auto t = texts.find(name); t != texts.end()) {
      r.found = t->second.size() > most ? StoredText::TOO_BIG : StoredText::TEXT;
      if (r.found == StoredText::TEXT) r.text = t->second;
    }
    return r;
  }

  std::string move(std::string_view from, std::string_view to, bool replace) override {
    const bool file = texts.contains(from), other = not_files.contains(from);
    if (!file && !other) return "there is nothing to move";
    if (texts.contains(to) || not_files.contains(to)) {
      if (!replace) return std::string(TAKEN);
      if (to != GameKeeper::LAST_GAME) broken_ += "replaced " + std::string(to) + "\n";
      last_game_replaced = true;
    }
    if (fails(MOVE)) return "it cannot be moved";
    texts.erase(std::string(to));
    not_files.erase(std::string(to));
    if (file) {
      texts[std::string(to)] = std::move(texts.find(from)->second);
      texts.erase(std::string(from));
    } else {
      not_files.insert(std::string(to));
      not_files.erase(std::string(from));
    }
    if (unreadable.erase(std::string(from)) != 0) unreadable.insert(std::string(to));
    return {};
  }

  std::string cut(std::string_view name, std::size_t length) override {
    auto t = texts.find(name);
    if (t == texts.end()) return "there is nothing to cut";
    if (t->second.find('\n', length) != std::string::npos)
      broken_ += "cut a whole line from " + std::string(name) + "\n";
    if (fails(CUT)) return "it cannot be cut";
    t->second.resize(std::min(length, t->second.size()));
    return {};
  }

  std::ostream* open(std::string_view name) override {
    if (not_files.contains(name) || fails(OPEN)) return nullptr;
    buffer_.store = this;
    buffer_.name = name;
    buffer_.failed = false;
    written_.emplace_back();
    texts[std::string(name)];  // begun, or found
    out_.clear();
    return &out_;
  }
  void close() override {
    out_.flush();
    buffer_.name.clear();
  }

  // What was written and stored whole, in order, since each open().
  const std::vector<std::string>& written() const { return written_; }

 private:
  // After a write that failed, nothing more is stored: as the real stores do.
  struct Buffer : std::stringbuf {
    int sync() override {
      std::string pending = str();
      str({});
      if (name.empty() || pending.empty() || failed) return failed ? -1 : 0;
      std::string& text = store->texts[name];
      if (store->fails(WRITE)) {
        text += pending.substr(0, std::min(pending.size(), store->part_written(pending.size())));
        failed = true;
        return -1;
      }
      text += pending;
      store->written_.back() += pending;
      return 0;
    }
    FaultyStore* store = nullptr;
    std::string name;
    bool failed = false;
  };

  Buffer buffer_;
  std::ostream out_{&buffer_};
  std::vector<std::string> written_;
  std::string broken_;
};

}  // namespace kessamoor::testing
