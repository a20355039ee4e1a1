// SPDX-License-Identifier: GPL-3.0-or-later
// Kept games through the keeper, over a store whose every operation can fail: at
// start (with --new or without), after the keys were played again (back, ended,
// or failing), while keys are written, and at the end (the window closed or the
// game over). Whatever fails, no key is lost: the journal's whole lines are still
// kept somewhere, every key the store took is still there, nothing was replaced
// but the last game nor cut but an unfinished line, and each problem is one line.
//
// The input: a byte of choices, four bytes saying which operations fail (one bit
// an operation, in the order they come), a byte of how much of a failed write is
// stored, then the journal's text.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/host/keep/journal_keeper.h"
#include "support/faulty_store.h"

namespace kessamoor::fuzz {
namespace {

using testing::FaultyStore;

constexpr std::size_t CHOICES = 6;  // bytes before the journal

// The keys written in play, a line each, so that a key found later can be told.
std::string key_lines(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "at " + std::to_string(1000 + i) + "\nkey a\n";
  return keys;
}

bool kept_somewhere(const FaultyStore& store, std::string_view text) {
  for (const auto& [name, kept] : store.texts)
    if (kept.find(text) != std::string::npos) return true;
  return false;
}

void play(FaultyStore& store, uint8_t choices, std::ostringstream& err) {
  const bool new_game = choices & 1;
  const int came_back = (choices >> 1) & 3;  // 0 back, 1 ended, 2 failed, 3 stopped
  const bool window_closed = choices & 8;
  const int keys = (choices >> 4) & 7;
  GameKeeper keeper(&store, new_game, err);
  if (!keeper.replay().empty()) {
    if (came_back == 0) keeper.went_on();
    if (came_back == 1) keeper.replay_ended();
    if (came_back == 2) keeper.replay_failed("the game ended before its last key");
  }
  if (std::ostream* out = keeper.journal())
    for (int i = 0; i < keys; ++i) *out << key_lines(1) << std::flush;
  keeper.finish(window_closed);
}

}  // namespace
}  // namespace kessamoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor;
  using namespace kessamoor::fuzz;
  if (size < CHOICES) return 0;
  const uint8_t choices = data[0];
  uint32_t failing = uint32_t{data[1]} | uint32_t{data[2]} << 8 | uint32_t{data[3]} << 16 |
                     uint32_t{data[4]} << 24;
  const std::size_t part = data[5];
  const std::string text(reinterpret_cast<const char*>(data + CHOICES), size - CHOICES);

  FaultyStore store;
  store.fails = [&failing](FaultyStore::Op) {
    const bool fail = failing & 1;
    failing >>= 1;
    return fail;
  };
  store.part_written = [part](std::size_t n) { return part % (n + 1); };
  // Some inputs come with journals put aside before, or with the journal not a file.
  if (choices & 0x80) store.texts[GameKeeper::BAD] = "put aside before\n";
  const bool journal_a_file = !(text.empty() && (choices & 0x80));
  if (journal_a_file)
    store.texts[GameKeeper::JOURNAL] = text;
  else
    store.not_files.insert(GameKeeper::JOURNAL);

  std::ostringstream err;
  play(store, choices, err);

  check(store.broken().empty(), "only an unfinished line is cut, only the last game replaced");
  // The journal's whole lines are kept as they were, unless they went to the last
  // game and a later game has taken its place there.
  const std::string whole = text.substr(0, text.rfind('\n') + 1);
  if (journal_a_file && !store.last_game_replaced)
    check(kept_somewhere(store, whole), "the kept game's whole lines are kept");
  if (choices & 0x80)
    check(store.texts[GameKeeper::BAD] == "put aside before\n", "no .bad replaced");
  // Every key the store took is still there: the last game's place taken by a
  // later game leaves only that game's.
  const auto& written = store.written();
  for (std::size_t i = store.last_game_replaced && !written.empty() ? written.size() - 1 : 0;
       i < written.size(); ++i)
    check(kept_somewhere(store, written[i]), "every key written is kept");
  // Each problem is a line of its own, and a start has few to tell.
  const std::string said = err.str();
  check(said.empty() || said.ends_with('\n'), "every line is ended");
  int lines = 0;
  for (std::size_t at = 0; at < said.size(); at = said.find('\n', at) + 1, ++lines)
    check(said.compare(at, 11, "kessamoor: ") == 0, "every line is the program's own");
  check(lines <= 6, "a line for each thing that went wrong, no more");
  return 0;
}
