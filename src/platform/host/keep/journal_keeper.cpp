// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/keep/journal_keeper.h"

#include <charconv>

#include "platform/host/files/script_file.h"
#include "platform/host/keep/script.h"

namespace kessamoor {

namespace {

// The first line of every journal so far: "# kessamoor VERSION: the game in
// progress, each key at the tick it came".
constexpr std::string_view FIRST_LINE_STARTS = "# kessamoor ";
// Looked for anywhere in the first line, so the version before it may have any form.
constexpr std::string_view FIRST_LINE_SAYS = ": the game in progress";
// Shared by journal_header and read_journal_head, so that what one writes the other finds.
constexpr std::string_view FORMAT_FIELD = "format";

// Names for journals put aside: .bad, then .bad.1 and on, none ever replaced.
constexpr int MOST_PUT_ASIDE = 1000;

// The whole line at pos (without its CR), moving pos past it; none for a line
// not ended.
std::optional<std::string_view> whole_line(std::string_view text, std::size_t& pos) {
  const std::size_t end = text.find('\n', pos);
  // pos stays where it was, so a caller can still tell where the whole lines end.
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(pos, end - pos);
  if (line.ends_with('\r')) line.remove_suffix(1);
  // Counts the CR as well, so pos remains an offset into the text as it is stored.
  pos = end + 1;
  return line;
}

// "# NAME: VALUE", a field of the header.
std::optional<std::pair<std::string_view, std::string_view>> field(std::string_view line) {
  if (!line.starts_with("# ")) return std::nullopt;
  // The first ": " divides the line, so a value may hold another. In "# format: 1" it is at 8,
  // which gives the name "format" and the value "1".
  const std::size_t colon = line.find(": ", 2);
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(2, colon - 2);
  // A name with a space in it is taken for an ordinary remark, which ends the header.
  if (name.empty() || name.find(' ') != std::string_view::npos) return std::nullopt;
  return std::pair{name, line.substr(colon + 2)};
}

// The number must fill the whole value and be above zero. "1x", "-1", an empty value and one too
// large for an int all give 0, which never equals JOURNAL_FORMAT, so take() puts such a journal
// aside.
int format_number(std::string_view value) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  return ec == std::errc{} && end == value.data() + value.size() && n > 0 ? n : 0;
}

// What playing the journal again would meet: the first line that cannot be read
// or would take its clock past MOST_KEPT_TICKS, and whether it has a key at all.
struct Checked {
  std::string error;
  bool keys = false;
};

// Reads the journal to its end without playing it, so that take() can refuse a bad one before a
// single key reaches the game.
Checked check_journal(std::string_view text, std::string_view name) {
  Checked c;
  ScriptReader reader(text, name);
  // 64 bits wide, so that the sum cannot wrap under the limit: "at 10" and then "wait 4294967295"
  // would come to 9 in 32 bits.
  uint64_t at = 0, waited = 0;
  while (std::optional<ScriptStep> step = reader.next()) {
    if (step->kind == ScriptStep::AT) {
      // "at" names a tick outright, so the waits before it no longer count: at 100, wait 20, at
      // 150 stands at 150, not 170.
      at = step->ticks;
      waited = 0;
    } else if (step->kind == ScriptStep::WAIT) {
      waited += step->ticks;
    } else {
      c.keys = true;
    }
    if (at + waited > MOST_KEPT_TICKS) {
      c.error = std::string(name) + ":" + std::to_string(step->line) +
                ": its clock goes past a week of play, tick " + std::to_string(MOST_KEPT_TICKS);
      return c;
    }
  }
  // Empty when the reader came to the end of the text, else the line that stopped it.
  c.error = reader.error();
  return c;
}

}  // namespace

// The first line must keep to FIRST_LINE_STARTS and FIRST_LINE_SAYS, or the next start would not
// know its own journal and would put it aside.
std::string journal_header() {
  return "# kessamoor " KESSAMOOR_VERSION
         ": the game in progress, each key at the tick it came\n"
         "# " +
         std::string(FORMAT_FIELD) + ": " + std::to_string(JOURNAL_FORMAT) + "\n";
}

JournalHead read_journal_head(std::string_view text) {
  JournalHead head;
  // A byte order mark is skipped but counted, since length is measured from the start of the text.
  std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::optional<std::string_view> first = whole_line(text, pos);
  if (!first || !first->starts_with(FIRST_LINE_STARTS) ||
      first->find(FIRST_LINE_SAYS) == std::string_view::npos)
    return head;
  head.ours = true;
  // Stands unless a format field below says otherwise.
  head.format = 1;
  head.length = pos;
  for (std::size_t at = pos; const std::optional<std::string_view> line = whole_line(text, at);) {
    const auto f = field(*line);
    if (!f) break;
    if (f->first == FORMAT_FIELD) head.format = format_number(f->second);
    head.fields.emplace_back(f->first, f->second);
    // Set only once the line has proved to be a field: whole_line has already moved past the first
    // line of the script proper, which must not count as header.
    head.length = at;
  }
  return head;
}

GameKeeper::GameKeeper(JournalStore* store, bool new_game, std::ostream& err)
    : store_(store), err_(err) {
  // Without a store replay() stays empty and journal() stays null, and the other calls do nothing.
  if (!store_) return;
  replay_name_ = store_->where(JOURNAL);
  if (new_game) {
    const StoredText kept = store_->read(JOURNAL, MOST_SCRIPT_BYTES);
    // An empty journal is not worth moving, as it would replace a real last game with nothing.
    const bool there =
        kept.found == StoredText::TOO_BIG || (kept.found == StoredText::TEXT && !kept.text.empty());
    if (there &&
        !move_to_last_game("the game left off stays there, and this new game will not be kept"))
      return;
  }
  // Reached with new_game only if the old journal was moved or there was none to move; otherwise
  // the new keys would be written after the old game's.
  load();
  if (keep_) start_journal();
}

GameKeeper::~GameKeeper() { stop_writing(); }

// A view into replay_, so it is good only until went_on(), replay_failed() or replay_ended()
// clears that text.
std::string_view GameKeeper::replayed_text() const {
  return std::string_view(replay_).substr(std::min(head_length_, replay_.size()));
}

// May be called again at no cost: out_ is null after the first time, so the destructor does not
// close the store twice after finish().
void GameKeeper::stop_writing() {
  if (out_) store_->close();
  out_ = nullptr;
}

// An empty replay_ is also the sign that no replay is under way, which replay_failed, replay_ended
// and finish all test.
void GameKeeper::forget_replay() {
  replay_.clear();
  replay_.shrink_to_fit();
  head_length_ = 0;
}

void GameKeeper::not_kept(const std::string& why) {
  keep_ = false;
  err_ << "kessamoor: " << why << "\n";
}

void GameKeeper::load() {
  StoredText kept = store_->read(JOURNAL, MOST_SCRIPT_BYTES);
  switch (kept.found) {
    // empty_ is still true here, so start_journal begins the new journal with a header.
    case StoredText::ABSENT:
      return;
    case StoredText::UNREADABLE:
      not_kept("cannot read " + replay_name_ + ": " + kept.why +
               "; it is left as it was, and this game will not be kept");
      return;
    case StoredText::NOT_A_FILE:
      put_aside("it is not a file");
      return;
    case StoredText::TOO_BIG:
      put_aside("it is larger than " + std::to_string(MOST_SCRIPT_BYTES >> 20) + " MiB");
      return;
    case StoredText::TEXT:
      take(std::move(kept.text));
      return;
  }
}

void GameKeeper::take(std::string text) {
  // A last line cut short (a program stopped while writing it) is dropped: what
  // it was to say cannot be known, and the next key written after it would make
  // it say something else ("key s" from "key space").
  const std::size_t whole = text.rfind('\n') + 1;  // 0 when no line is whole
  if (whole < text.size()) {
    // The stored text is cut as well as the copy in memory, so that new keys follow the very lines
    // that are replayed. If the cut fails the replay still goes on, but keep_ is false and nothing
    // is appended.
    const std::string problem = store_->cut(JOURNAL, whole);
    if (problem.empty())
      err_ << "kessamoor: the last line of " << replay_name_
           << " was cut short; the game goes on from the line before it\n";
    else
      not_kept("the last line of " + replay_name_ + " was cut short and cannot be taken off (" +
               problem + "); the game goes on, but will not be kept");
    text.resize(whole);
  }
  // If the cut took even the first line, the journal needs its header again.
  empty_ = keep_ && text.empty();
  if (text.empty()) return;
  const JournalHead head = read_journal_head(text);
  if (!head.ours) {
    put_aside("not a kept game");
    return;
  }
  // Tested before the lines are checked, because in another format they may mean something else.
  if (head.format != JOURNAL_FORMAT) {
    put_aside(head.format > JOURNAL_FORMAT
                  ? "written by a later version, in journal format " + std::to_string(head.format)
                  : std::string("in a journal format this version does not know"));
    return;
  }
  const Checked checked = check_journal(text, replay_name_);
  if (!checked.error.empty()) {
    put_aside(checked.error);
    return;
  }
  // Without a key there is nothing to go on with: a new game is written on after it.
  if (!checked.keys) return;
  head_length_ = head.length;
  replay_ = std::move(text);
}

bool GameKeeper::put_aside(const std::string& why) {
  const std::string told = "the kept game does not play back (" + why + ")";
  std::string problem;
  for (int n = 0; n < MOST_PUT_ASIDE; ++n) {
    const std::string name = BAD + (n == 0 ? std::string() : "." + std::to_string(n));
    // Never replaces: a taken name leads to the next, from .bad to .bad.1 and on to .bad.999,
    // while a different problem ends the search at once.
    problem = store_->move(JOURNAL, name, false);
    if (problem.empty()) {
      err_ << "kessamoor: " << told << "; it is kept as " << store_->where(name)
           << " and a new game starts\n";
      // The journal's name is free again, so whatever is written there next starts with a header.
      empty_ = true;
      return true;
    }
    if (problem != JournalStore::TAKEN) break;
  }
  not_kept(told + " and cannot be put aside (" + problem + "); it is left in " + replay_name_ +
           ", and this game will not be kept");
  return false;
}

bool GameKeeper::move_to_last_game(const char* then) {
  // Replaces the last game before it, so only one is held at a time.
  const std::string problem = store_->move(JOURNAL, LAST_GAME, true);
  if (problem.empty()) {
    empty_ = true;
    return true;
  }
  not_kept("cannot move " + replay_name_ + " to " + LAST_GAME + " (" + problem + "); " + then);
  return false;
}

void GameKeeper::start_journal() {
  out_ = store_->open(JOURNAL);
  if (out_ && empty_) *out_ << journal_header();
  // Flushed at once, so that a journal that cannot be written is told of at the start and not at
  // the first key.
  if (out_ && !out_->flush()) stop_writing();
  if (!out_) not_kept("cannot write " + replay_name_ + "; this game will not be kept");
}

void GameKeeper::replay_failed(const std::string& why) {
  if (!store_ || replay_.empty()) return;
  // Closed before the move, because the store hands out the same stream until close();
  // start_journal needs one for the new journal.
  stop_writing();
  forget_replay();
  if (put_aside(why)) start_journal();
}

void GameKeeper::replay_ended() {
  if (!store_ || replay_.empty()) return;
  stop_writing();
  forget_replay();
  if (move_to_last_game("the game that ended stays there, and this new game will not be kept"))
    start_journal();
}

void GameKeeper::finish(bool window_closed) {
  // While a replay is still pending the journal is left alone, so the next start can play it
  // again.
  if (!out_ || !replay_.empty()) return;
  // The result is taken before stop_writing, which closes the stream and clears out_.
  const bool written = static_cast<bool>(out_->flush());
  stop_writing();
  if (!window_closed)
    move_to_last_game("it stays there");
  else if (!written)
    err_ << "kessamoor: cannot write " << replay_name_
         << "; the game may not go on where it was left\n";
}

}  // namespace kessamoor
