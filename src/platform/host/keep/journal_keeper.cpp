// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/keep/journal_keeper.h"

namespace kessamoor {

namespace {

bool has_keys(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps)
    if (s.kind == ScriptStep::KEY || s.kind == ScriptStep::BURST) return true;
  return false;
}

}  // namespace

std::string journal_header() {
  return "# kessamoor " KESSAMOOR_VERSION ": the game in progress, each key at the tick it came";
}

GameKeeper::GameKeeper(JournalStore* store, bool new_game, std::ostream& err)
    : store_(store), err_(err) {
  if (!store_) return;
  if (new_game && store_->read(JOURNAL)) move_to_last_game();
  load();
  start_journal(replay_.empty());
}

GameKeeper::~GameKeeper() { stop_writing(); }

void GameKeeper::stop_writing() {
  if (out_) store_->close();
  out_ = nullptr;
}

void GameKeeper::load() {
  const std::optional<std::string> kept = store_->read(JOURNAL);
  if (!kept || kept->empty()) return;
  const std::string& text = *kept;
  const std::size_t first_end = text.find('\n');
  const std::string first = text.substr(0, first_end);
  if (first != journal_header()) {
    put_aside(first.starts_with("# kessamoor ") ? "written by another version" : "not a kept game");
    return;
  }
  Script script = parse_script(text, store_->where(JOURNAL));
  if (!script.ok()) {
    put_aside(script.error);
    return;
  }
  if (!has_keys(script.steps)) return;  // nothing yet to go on with
  replay_ = std::move(script.steps);
  ends_in_newline_ = text.ends_with('\n');
  replayed_text_ = first_end == std::string::npos ? "" : text.substr(first_end + 1);
  if (!replayed_text_.empty() && !replayed_text_.ends_with('\n')) replayed_text_ += '\n';
}

void GameKeeper::start_journal(bool fresh) {
  out_ = store_->open(JOURNAL, !fresh);
  if (out_ && fresh) *out_ << journal_header() << "\n";
  // A last line cut short (a program killed while writing it) is ended first.
  if (out_ && !fresh && !ends_in_newline_) *out_ << "\n";
  if (out_ && !out_->flush()) stop_writing();
  if (!out_)
    err_ << "kessamoor: cannot write " << store_->where(JOURNAL)
         << "; this game will not be kept\n";
}

void GameKeeper::put_aside(const std::string& why) {
  if (!store_->move(JOURNAL, BAD).empty()) store_->remove(JOURNAL);
  err_ << "kessamoor: the kept game does not play back (" << why << "); it is kept as "
       << store_->where(BAD) << " and a new game starts\n";
}

void GameKeeper::move_to_last_game() {
  const std::string problem = store_->move(JOURNAL, LAST_GAME);
  if (!problem.empty())
    err_ << "kessamoor: cannot move " << store_->where(JOURNAL) << " to " << LAST_GAME << ": "
         << problem << "\n";
}

void GameKeeper::replay_failed(const std::string& why) {
  if (!store_) return;
  stop_writing();
  put_aside(why);
  replay_.clear();
  replayed_text_.clear();
  start_journal(true);
}

void GameKeeper::finish(bool window_closed) {
  if (!out_) return;
  const bool written = static_cast<bool>(out_->flush());
  stop_writing();
  if (!window_closed)
    move_to_last_game();
  else if (!written)
    err_ << "kessamoor: cannot write " << store_->where(JOURNAL)
         << "; the game may not go on where it was left\n";
}

}  // namespace kessamoor
