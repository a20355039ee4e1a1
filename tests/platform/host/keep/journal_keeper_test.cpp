// SPDX-License-Identifier: GPL-3.0-or-later
// The keeper of the game in progress over a store that fails where it is told to:
// which journals bring a game back, and that when the store fails, the keys stay
// where they were and one line says where.
#include "platform/host/keep/journal_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "support/faulty_store.h"

namespace kessamoor {
namespace {

using testing::FaultyStore;

// Runs GameKeeper over a store whose texts a test sets beforehand and inspects afterwards, and
// whose operations can be made to fail. A keeper gives back the kept keys through replay() and
// takes new ones through the stream from journal(). What happens next depends on the calls:
// went_on() says the game is back, replay_ended() that its keys ended it, and finish() closes it.
// The tests compare the store's texts and the messages sent to err after each such course.
const std::string HEADER = journal_header();
const std::string KEYS = "at 5\nkey a\nat 9\nkey space\n";
constexpr const char* OLD_HEADER =
    "# kessamoor 0.9.0: the game in progress, each key at the tick it came\n";

// Counts line ends, not lines begun, so a count of 1 also proves that the message was ended.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(JournalHead, NamesItsFormatApartFromTheProgramsVersion) {
  const struct {
    const char* what;
    std::string head, rest;  // the header's lines, and what follows them
    bool ours;
    int format;
  } cases[] = {
      {"this version's", HEADER, KEYS, true, JOURNAL_FORMAT},
      {"an earlier version's, which named no format", OLD_HEADER, KEYS, true, 1},
      {"with a byte-order mark and CR LF ends",
       "\xEF\xBB\xBF# kessamoor 0.9.0: the game in progress\r\n# format: 1\r\n", "at 5\r\n", true,
       1},
      {"a later format, with a field this version does not know",
       "# kessamoor 9.0: the game in progress\n# format: 2\n# language: fr\n", "at 5\n", true, 2},
      {"a format that is not a number", "# kessamoor 9.0: the game in progress\n# format: x\n", "",
       true, 0},
      {"a script", "", "# keys as the player pressed them\nat 5\n", false, 0},
      {"a first line not ended", "", "# kessamoor 1.0.0: the game in progress", false, 0},
  };
  for (const auto& c : cases) {
    // The length counts bytes from the very start, with the byte-order mark and carriage returns
    // included, so that cutting it off leaves the keys alone. A text that is not ours has length
    // 0.
    const JournalHead head = read_journal_head(c.head + c.rest);
    EXPECT_EQ(head.ours, c.ours) << c.what;
    // A journal of ours that names no format counts as format 1, while a format that is not a
    // number gives 0.
    EXPECT_EQ(head.format, c.format) << c.what;
    EXPECT_EQ(head.length, c.head.size()) << c.what;
  }
  // Fields a later version adds are there for it to read.
  const JournalHead later =
      read_journal_head("# kessamoor 9.0: the game in progress\n# format: 1\n# language: fr\n");
  // The format line is itself a field, so language comes second, in the order of the lines.
  ASSERT_EQ(later.fields.size(), 2u);
  EXPECT_EQ(later.fields[1], (std::pair<std::string, std::string>{"language", "fr"}));
}

class JournalKeeper : public ::testing::Test {
 protected:
  // Asking for a text this way makes an entry when there is none, so a test for absence has to use
  // contains instead.
  std::string& journal() { return store.texts[GameKeeper::JOURNAL]; }
  std::string told() const { return err.str(); }

  FaultyStore store;
  std::ostringstream err;
};

TEST_F(JournalKeeper, GoesOnWithAJournalInTheSameFormatWhateverVersionWroteIt) {
  for (const std::string& head : {HEADER, std::string(OLD_HEADER)}) {
    journal() = head + KEYS;
    // The second argument asks for a new game; false goes on with whatever journal the store
    // holds.
    GameKeeper keeper(&store, false, err);
    // The replay keeps the header, while replayed_text() gives only the keys after it.
    EXPECT_EQ(keeper.replay(), head + KEYS);
    EXPECT_EQ(keeper.replayed_text(), KEYS);
    ASSERT_NE(keeper.journal(), nullptr);
    *keeper.journal() << "at 20\nkey b\n" << std::flush;
    // New keys follow the old ones with no second header, and an older header stays as it was
    // written.
    EXPECT_EQ(journal(), head + KEYS + "at 20\nkey b\n");
    EXPECT_EQ(told(), "");
  }
}

// Each way a journal can fail to play back, and each way the store can fail while
// it is put aside: the keys end up in one place, and one line says which.
TEST_F(JournalKeeper, AJournalThatDoesNotPlayBackIsPutAsideUnderANameNotTaken) {
  const struct {
    const char* what;
    std::string text;
    const char* why;
  } journals[] = {
      {"not a journal", "at 5\nkey a\n", "not a kept game"},
      {"a later format", "# kessamoor 9.0: the game in progress\n# format: 2\nat 5\n",
       "written by a later version, in journal format 2"},
      {"a damaged line", HEADER + "at 5\nkey a\nat x9\n", "store/journal.script:5: at needs"},
      {"a clock past a week", HEADER + "at 5\nkey a\nat 4000000000\n",
       "store/journal.script:5: its clock goes past a week of play"},
      {"waits past a week", HEADER + "at 5\nkey a\nwait 6000000\nwait 6000000\nkey b\n",
       "store/journal.script:6: its clock goes past a week"},
  };
  for (const auto& j : journals) {
    store.clear();
    err.str("");
    // The first two names are taken, one by a text and one by something that is not a file, so the
    // journal must land on .bad.2 with neither of them touched.
    store.texts["journal.script.bad"] = "an older one";
    store.not_files.insert("journal.script.bad.1");
    journal() = j.text;
    GameKeeper keeper(&store, false, err);
    EXPECT_TRUE(keeper.replay().empty()) << j.what;
    EXPECT_EQ(store.texts["journal.script.bad"], "an older one") << j.what;
    EXPECT_EQ(store.texts["journal.script.bad.2"], j.text) << j.what;
    // With the bad journal out of the way a fresh one is begun, which holds the header and no keys
    // yet.
    EXPECT_EQ(journal(), HEADER) << j.what;
    EXPECT_NE(told().find(j.why), std::string::npos) << told();
    EXPECT_NE(told().find("; it is kept as store/journal.script.bad.2 and a new game starts"),
              std::string::npos)
        << told();
    EXPECT_EQ(lines(told()), 1) << told();
    EXPECT_EQ(store.broken(), "");
  }
}

TEST_F(JournalKeeper, WhatCannotBeDoneSafelyLeavesTheKeysWhereTheyAre) {
  const struct {
    const char* what;
    std::string text;
    FaultyStore::Op failing;
    bool new_game;
    const char* said;
  } cases[] = {
      {"a damaged journal that cannot be put aside", HEADER + "at x\n", FaultyStore::MOVE, false,
       "and cannot be put aside (it cannot be moved); it is left in store/journal.script, and "
       "this game will not be kept"},
      {"a journal that cannot be read", HEADER + KEYS, FaultyStore::READ, false,
       "cannot read store/journal.script: it cannot be read; it is left as it was, and this "
       "game will not be kept"},
      {"a new game whose last game cannot be replaced", HEADER + KEYS, FaultyStore::MOVE, true,
       "cannot move store/journal.script to last-game.script (it cannot be moved); the game "
       "left off stays there, and this new game will not be kept"},
      {"a journal that cannot be written", "", FaultyStore::OPEN, false,
       "cannot write store/journal.script; this game will not be kept"},
  };
  for (const auto& c : cases) {
    store.clear();
    err.str("");
    // A last game is already there, so the check below can show that a failed move did not cost
    // the player that one either.
    store.texts["last-game.script"] = "the game before";
    if (!c.text.empty()) journal() = c.text;
    // Every operation of the named kind fails and the others work, so each case meets exactly one
    // kind of trouble.
    store.fails = [&c](FaultyStore::Op op) { return op == c.failing; };
    {
      GameKeeper keeper(&store, c.new_game, err);
      // A null stream is how the keeper says that the game is not kept, so a caller must test it
      // before writing keys.
      EXPECT_EQ(keeper.journal(), nullptr) << c.what;
      EXPECT_TRUE(keeper.replay().empty()) << c.what;
      // Closing the game, and the end of the keeper after it, must not touch the journal that was
      // left in place.
      keeper.finish(false);
    }
    EXPECT_EQ(store.texts["journal.script"], c.text) << c.what;
    EXPECT_EQ(store.texts["last-game.script"], "the game before") << c.what;
    EXPECT_TRUE(told().starts_with("kessamoor: ")) << told();
    EXPECT_TRUE(told().ends_with(std::string(c.said) + "\n")) << told();
    EXPECT_EQ(lines(told()), 1) << told();
    EXPECT_EQ(store.broken(), "");
  }
}

// A full disk cuts the journal in the middle of a line, and nothing after it is
// written: the next start drops the cut line and goes on from the line before.
TEST_F(JournalKeeper, AJournalCutShortByAFullDiskGoesOnFromItsLastWholeLine) {
  {
    GameKeeper keeper(&store, false, err);
    *keeper.journal() << KEYS << std::flush;
    store.fails = [](FaultyStore::Op op) { return op == FaultyStore::WRITE; };
    // Of the failing write seven bytes get through: six for the whole line at 40 and its line end,
    // and one for the k.
    store.part_written = [](std::size_t) { return 7; };  // "at 40\nk"
    *keeper.journal() << "at 40\nkey space\n" << std::flush;
    // The store works again, but the keeper must stay silent: at 50 written now would join the cut
    // line and make it kat 50.
    store.fails = [](FaultyStore::Op) { return false; };
    *keeper.journal() << "at 50\nkey b\n" << std::flush;
    keeper.finish(true);
  }
  EXPECT_EQ(journal(), HEADER + KEYS + "at 40\nk");
  EXPECT_EQ(told(),
            "kessamoor: cannot write store/journal.script; the game may not go on where "
            "it was left\n");
  err.str("");
  GameKeeper again(&store, false, err);
  // Only the lone k is dropped. The line at 40 was whole and stays, and the new keys are added
  // after it.
  EXPECT_EQ(again.replay(), HEADER + KEYS + "at 40\n");
  EXPECT_EQ(told(),
            "kessamoor: the last line of store/journal.script was cut short; the game "
            "goes on from the line before it\n");
  *again.journal() << "at 60\nkey c\n" << std::flush;
  EXPECT_EQ(journal(), HEADER + KEYS + "at 40\nat 60\nkey c\n");
  EXPECT_EQ(store.broken(), "");
}

TEST_F(JournalKeeper, KeysThatEndedTheGameAreTheLastGame) {
  journal() = HEADER + KEYS;
  GameKeeper keeper(&store, false, err);
  ASSERT_FALSE(keeper.replay().empty());
  // The kept keys led to the end of the game, so they move to last-game.script, the replay becomes
  // empty and a new journal starts.
  keeper.replay_ended();
  EXPECT_EQ(store.texts["last-game.script"], HEADER + KEYS);
  EXPECT_TRUE(keeper.replay().empty());
  EXPECT_EQ(journal(), HEADER);
  EXPECT_EQ(told(), "");
}

// Stopped while its keys were still being played again, the game was never back:
// its journal is neither the last game nor put aside.
TEST_F(JournalKeeper, AGameStoppedBeforeItWasBackStaysAsItWas) {
  journal() = HEADER + KEYS;
  {
    GameKeeper keeper(&store, false, err);
    // Finished without went_on(), so the keeper leaves the journal for the next start.
    keeper.finish(false);
  }
  EXPECT_EQ(journal(), HEADER + KEYS);
  EXPECT_FALSE(store.texts.contains("last-game.script"));
  GameKeeper keeper(&store, false, err);
  // This call makes the difference: after it the same finish(false) turns the journal into the
  // last game.
  keeper.went_on();
  keeper.finish(false);
  EXPECT_EQ(store.texts["last-game.script"], HEADER + KEYS);
  EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace kessamoor
