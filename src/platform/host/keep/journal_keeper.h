// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress, kept as a script of its keys (a journal), so that a closed
// window or page does not lose it: the next start plays the keys again and goes
// on. A game that ends, by itself or by its quit, leaves its journal as the last
// game, a record that --script plays back. Where the scripts are kept (files in
// the state directory, the browser's storage) is the store's business.
//
// Nothing kept is lost: a text is only moved, or cut back to its last whole line,
// never removed or written over unless what takes its place is already there. A
// journal that cannot be played is put aside under a name of its own; one that
// cannot even be put aside is left as it was, and the game is played unkept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kessamoor {

// The journal's own format, apart from the program's version: a journal that
// another version wrote in the same format plays back. It changes only when a
// journal's lines come to mean something else.
constexpr int JOURNAL_FORMAT = 1;

// A kept game is played again before its first frame is shown, so its clock is
// bounded: a week of ticks (at 1,193,182 / 65,536 a second) plays again in a
// fraction of a second. Its text is bounded as a script's is (MOST_SCRIPT_BYTES).
constexpr uint32_t MOST_KEPT_TICKS = 7ULL * 24 * 3600 * 1193182 / 65536;

// The journal's first lines: the program and its version, then a "# NAME: VALUE"
// line for each field (the format; a later version may add fields, which an
// earlier one passes over).
std::string journal_header();

// What a journal's first lines say.
struct JournalHead {
  bool ours = false;  // the first line is a kessamoor journal's
  int format = 0;     // 1 for a journal from before the format was named
  std::vector<std::pair<std::string, std::string>> fields;  // after the first line
  std::size_t length = 0;                                   // bytes of the header's lines
};
JournalHead read_journal_head(std::string_view text);

// A name's text as the store found it.
struct StoredText {
  enum Found { ABSENT, TEXT, UNREADABLE, NOT_A_FILE, TOO_BIG };
  Found found = ABSENT;
  std::string text;  // TEXT: all of it
  std::string why;   // UNREADABLE: the reason
};

// Named texts the keeper reads, moves, cuts and writes.
class JournalStore {
 public:
  // What move() says when `to` is there already and is not to be replaced.
  static constexpr std::string_view TAKEN = "the name is taken";

  virtual ~JournalStore() = default;
  // The name as the player finds it (a path), for the lines that tell of it.
  virtual std::string where(std::string_view name) const = 0;
  // The text kept under a name: read only when it is a file of at most `most`
  // bytes, and without waiting for anything (a pipe or a device is NOT_A_FILE).
  virtual StoredText read(std::string_view name, std::size_t most) = 0;
  // Puts what `from` holds under `to`, at once and whole: empty, else why not.
  // replace: in place of what `to` held; else a `to` that is there stays, and the
  // answer is TAKEN.
  virtual std::string move(std::string_view from, std::string_view to, bool replace) = 0;
  // Keeps the first `length` bytes of a name's text: empty, else why not.
  virtual std::string cut(std::string_view name, std::size_t length) = 0;
  // Writes after what is kept under a name (from nothing when there is none),
  // keeping each flush; the same stream every time, until close(). Null when it
  // cannot be written.
  virtual std::ostream* open(std::string_view name) = 0;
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

  // The journal whose keys bring the kept game back to where it was, read by the
  // platform a step at a time; empty for a new game.
  std::string_view replay() const { return replay_; }
  // Its name, for the lines that tell of it.
  const std::string& replay_name() const { return replay_name_; }
  // The journal's lines after its header, to carry over into a --record file.
  std::string_view replayed_text() const;
  // Where the platform writes the keys; null when the game is not kept.
  std::ostream* journal() { return out_; }

  // The keys have brought the game back: the platform reads them no more.
  void went_on() { forget_replay(); }
  // The keys did not bring back a game in progress: the journal is put aside as
  // .bad (or .bad.1, ...), one line says so, and a new journal starts.
  void replay_failed(const std::string& why);
  // The keys ended the game (a program stopped right after its last key): the
  // journal is the last game, and a new journal starts.
  void replay_ended();
  // The program ends: a window closed keeps the game for the next start; a game
  // that ended moves to the last game. A kept game stopped before it was back
  // stays as it was.
  void finish(bool window_closed);

 private:
  void load();
  void take(std::string text);
  bool put_aside(const std::string& why);
  bool move_to_last_game(const char* then);
  void start_journal();
  void stop_writing();
  void forget_replay();
  void not_kept(const std::string& why);

  JournalStore* store_;
  std::ostream& err_;
  std::ostream* out_ = nullptr;
  bool keep_ = true;   // false: the journal stays as it is, nothing is written
  bool empty_ = true;  // the journal holds nothing yet: a header comes first
  std::string replay_;
  std::string replay_name_;
  std::size_t head_length_ = 0;
};

}  // namespace kessamoor
