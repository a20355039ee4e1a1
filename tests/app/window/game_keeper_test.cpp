// SPDX-License-Identifier: GPL-3.0-or-later
// The game kept between starts: where its journal lives, which journals bring a game
// back, which are put aside, and where a finished game's journal goes.
#include "app/window/game_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

using testing::read_text;

TEST(GameKeeper, KeepsTheGameInTheStateDirectory) {
  EXPECT_EQ(state_dir("/s", "/h"), fs::path("/s/kessamoor"));
  EXPECT_EQ(state_dir(nullptr, "/h"), fs::path("/h/.local/state/kessamoor"));
  EXPECT_EQ(state_dir("relative", "/h"), fs::path("/h/.local/state/kessamoor"));
  EXPECT_EQ(state_dir(nullptr, nullptr), fs::path());
  EXPECT_EQ(state_dir("", "relative"), fs::path());
}

// The window's keeper: the state directory's files and the keeper over them.
struct Folder {
  Folder(const fs::path& dir, std::ostream& err) : folder(dir, err) {}
  JournalFolder folder;
};
struct Kept : Folder, GameKeeper {
  Kept(const fs::path& dir, bool new_game, std::ostream& err)
      : Folder(dir, err), GameKeeper(folder.usable(), new_game, err) {}
};

class Keeper : public ::testing::Test {
 protected:
  fs::path journal() const { return dir / GameKeeper::JOURNAL; }
  fs::path last_game() const { return dir / GameKeeper::LAST_GAME; }
  void write_journal(const std::string& text) const { std::ofstream(journal()) << text; }

  testing::TempDir temp;
  fs::path dir = temp / "state" / "kessamoor";
  std::ostringstream err;
};

TEST_F(Keeper, ANewGameStartsAJournalThatTheWindowClosedKeeps) {
  {
    Kept keeper(dir, false, err);
    EXPECT_TRUE(keeper.replay().empty());
    ASSERT_NE(keeper.journal(), nullptr);
    *keeper.journal() << "at 5\nkey a\n";
    keeper.finish(true);
  }
  EXPECT_EQ(read_text(journal()), journal_header() + "\nat 5\nkey a\n");
  EXPECT_FALSE(fs::exists(last_game()));

  // The next start plays those keys again and writes on after them.
  Kept again(dir, false, err);
  ASSERT_EQ(again.replay().size(), 2u);
  EXPECT_EQ(again.replay()[0].ticks, 5u);
  EXPECT_EQ(again.replayed_text(), "at 5\nkey a\n");
  *again.journal() << "at 9\nkey b\n" << std::flush;
  EXPECT_EQ(read_text(journal()), journal_header() + "\nat 5\nkey a\nat 9\nkey b\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(Keeper, AGameThatEndedOrANewGameLeavesItsJournalAsTheLastGame) {
  for (bool new_game : {false, true}) {
    {
      Kept keeper(dir, false, err);
      *keeper.journal() << "at 5\nkey q\n";
      if (!new_game) keeper.finish(false);
    }
    if (new_game) Kept(dir, true, err).finish(true);
    EXPECT_EQ(read_text(last_game()), journal_header() + "\nat 5\nkey q\n") << new_game;
    EXPECT_EQ(read_text(journal()), new_game ? journal_header() + "\n" : "") << new_game;
    fs::remove(journal());
  }
  EXPECT_EQ(err.str(), "");
}

TEST_F(Keeper, AJournalThatCannotBePlayedIsPutAsideAndANewGameStarts) {
  struct Case {
    const char* what;
    std::string text;
    const char* told;
  };
  const Case cases[] = {
      {"another version", "# kessamoor 0.0.9: the game in progress\nat 5\nkey a\n",
       "written by another version"},
      {"not a journal", "at 5\nkey a\n", "not a kept game"},
      {"a damaged line", journal_header() + "\nat 5\nkey a\nat x9\n",
       "journal.script:4: at needs a number of ticks"},
  };
  for (const Case& c : cases) {
    err.str("");
    fs::create_directories(dir);
    write_journal(c.text);
    Kept keeper(dir, false, err);
    EXPECT_TRUE(keeper.replay().empty()) << c.what;
    EXPECT_EQ(read_text(fs::path(journal().string() + ".bad")), c.text) << c.what;
    EXPECT_EQ(read_text(journal()), journal_header() + "\n") << c.what;
    const std::string told = err.str();
    EXPECT_NE(told.find(c.told), std::string::npos) << c.what << ": " << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  }
  // Keys that played but did not bring a game back: put aside the same way.
  err.str("");
  write_journal(journal_header() + "\nat 5\nkey q\n");
  Kept keeper(dir, false, err);
  ASSERT_FALSE(keeper.replay().empty());
  keeper.replay_failed("the game ended before its last key");
  EXPECT_TRUE(keeper.replay().empty());
  EXPECT_EQ(read_text(journal()), journal_header() + "\n");
  EXPECT_NE(err.str().find("the game ended before its last key"), std::string::npos);
}

TEST_F(Keeper, OneProgramAtATimeKeepsTheGame) {
  Kept first(dir, false, err);
  Kept second(dir, false, err);
  EXPECT_NE(first.journal(), nullptr);
  EXPECT_EQ(second.journal(), nullptr);
  EXPECT_NE(err.str().find("another kessamoor is playing the kept game"), std::string::npos);
}

TEST_F(Keeper, ALastLineCutShortIsEndedBeforeTheGameWritesOn) {
  fs::create_directories(dir);
  write_journal(journal_header() + "\nat 5\nkey a\nat 7");
  Kept keeper(dir, false, err);
  ASSERT_EQ(keeper.replay().size(), 3u);
  *keeper.journal() << "at 9\nkey b\n" << std::flush;
  EXPECT_EQ(read_text(journal()), journal_header() + "\nat 5\nkey a\nat 7\nat 9\nkey b\n");
}

}  // namespace
}  // namespace kessamoor
