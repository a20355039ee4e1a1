// SPDX-License-Identifier: GPL-3.0-or-later
// The game kept between starts: where its journal lives, which journals bring a game
// back, which are put aside, and where a finished game's journal goes.
#include "app/window/game_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

using testing::read_text;

TEST(GameKeeper, KeepsTheGameInTheStateDirectory) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG rules are the POSIX form's; Windows has its own folders";
#endif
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
  void write_journal(const std::string& text) const {
    std::ofstream(journal(), std::ios::binary) << text;
  }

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
  EXPECT_EQ(read_text(journal()), journal_header() + "at 5\nkey a\n");
  EXPECT_FALSE(fs::exists(last_game()));

  // The next start plays those keys again and writes on after them.
  Kept again(dir, false, err);
  EXPECT_EQ(again.replay(), journal_header() + "at 5\nkey a\n");
  EXPECT_EQ(again.replayed_text(), "at 5\nkey a\n");
  *again.journal() << "at 9\nkey b\n" << std::flush;
  EXPECT_EQ(read_text(journal()), journal_header() + "at 5\nkey a\nat 9\nkey b\n");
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
    EXPECT_EQ(read_text(last_game()), journal_header() + "at 5\nkey q\n") << new_game;
    EXPECT_EQ(read_text(journal()), new_game ? journal_header() : "") << new_game;
    fs::remove(journal());
  }
  EXPECT_EQ(err.str(), "");
}

// The journal of a real game in the window, closed after a few minutes: cut at
// every byte, as a program stopped while writing it leaves it, it goes on from its
// last whole line, and the next keys are written after that line.
TEST_F(Keeper, AJournalCutAtAnyByteGoesOnFromItsLastWholeLine) {
  const std::string real =
      read_text(fs::path(KESSAMOOR_SOURCE_DIR) / "tests/app/window/kept_journal.script");
  ASSERT_GT(real.size(), 3000u);
  const std::string cut_said = "kessamoor: the last line of " + journal().string() +
                               " was cut short; the game goes on from the line before it\n";
  fs::create_directories(dir);
  for (std::size_t cut = 0; cut <= real.size(); ++cut) {
    const std::string kept = real.substr(0, cut);
    const std::string whole = kept.substr(0, kept.rfind('\n') + 1);
    write_journal(kept);
    std::ostringstream said;
    {
      Kept keeper(dir, false, said);
      // The whole lines play back as they are: a key cut short ("key s" of "key
      // space") is not among them.
      const bool keys = whole.find("\nkey ") != std::string::npos;
      ASSERT_EQ(keeper.replay(), keys ? whole : "") << "cut at " << cut;
      ASSERT_NE(keeper.journal(), nullptr) << "cut at " << cut;
      *keeper.journal() << "at 99999\nkey b\n" << std::flush;
    }
    ASSERT_EQ(read_text(journal()),
              (whole.empty() ? journal_header() : whole) + "at 99999\nkey b\n")
        << "cut at " << cut;
    ASSERT_EQ(said.str(), whole.size() < kept.size() ? cut_said : "") << "cut at " << cut;
  }
}

TEST_F(Keeper, AJournalInTheSameFormatGoesOnWhateverItsVersionOrLineEnds) {
  const std::string keys = "at 5\nkey a\nat 9\nkey space\n";
  const std::string dos = "at 5\r\nkey a\r\nat 9\r\nkey space\r\n";
  const std::string cases[] = {
      "# kessamoor 0.9.0: the game in progress, each key at the tick it came\n" + keys,
      "\xEF\xBB\xBF# kessamoor 1.0.0: the game in progress, each key at the tick it came\r\n" + dos,
  };
  fs::create_directories(dir);
  for (const std::string& text : cases) {
    write_journal(text);
    Kept keeper(dir, false, err);
    EXPECT_EQ(keeper.replay(), text);
    *keeper.journal() << "at 20\nkey b\n" << std::flush;
    EXPECT_EQ(read_text(journal()), text + "at 20\nkey b\n");
  }
  EXPECT_EQ(err.str(), "");
}

// What is not a journal, or is more than one could be, is put aside at once, whatever
// it is, under a name that no journal put aside before has.
TEST_F(Keeper, WhatCannotBePlayedIsPutAsideUnderANameNotTaken) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
  } cases[] = {
      {"not a journal", [](const fs::path& p) { std::ofstream(p) << "at 5\nkey a\n"; },
       "not a kept game"},
      {"a clock past a week",
       [](const fs::path& p) {
         std::ofstream(p) << journal_header() << "at 5\nkey a\nat 4000000000\n";
       },
       "its clock goes past a week of play"},
      {"larger than a script may be",
       [](const fs::path& p) {
         std::ofstream(p) << journal_header();
         fs::resize_file(p, std::uintmax_t{65} << 20);
       },
       "it is larger than 64 MiB"},
      {"a pipe", [](const fs::path& p) { testing::make_fifo(p); }, "it is not a file"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "x"); }, "it is not a file"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(fs::path(journal().string() + ".bad")) << "put aside before";
    c.make(journal());
    if (!fs::exists(journal())) continue;  // a FIFO, on a system that has none
    err.str("");
    {
      Kept keeper(dir, false, err);
      EXPECT_TRUE(keeper.replay().empty()) << c.what;
      ASSERT_NE(keeper.journal(), nullptr) << c.what;
    }
    const fs::path aside = journal().string() + ".bad.1";
    EXPECT_TRUE(fs::exists(aside)) << c.what;
    EXPECT_EQ(read_text(fs::path(journal().string() + ".bad")), "put aside before") << c.what;
    EXPECT_EQ(read_text(journal()), journal_header()) << c.what;
    const std::string told = err.str();
    EXPECT_NE(told.find(c.why), std::string::npos) << told;
    EXPECT_NE(told.find("it is kept as " + aside.string()), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  }
}

// Where the keeper cannot safely go on, the kept game stays as it was, the new game
// is played unkept, and one line says so; the game always starts.
TEST_F(Keeper, AKeptGameThatCannotBeKeptSafelyIsLeftAsItWas) {
  const std::string text = journal_header() + "at 5\nkey a\n";
  const struct {
    const char* what;
    std::function<bool(const fs::path& dir)> make;  // false: not on this system
    bool new_game;
    const char* said;
  } cases[] = {
      {"a journal that cannot be read",
       [](const fs::path& d) {
         if (testing::HAS_SYMLINKS) fs::create_symlink("journal.script", d / "journal.script");
         return testing::HAS_SYMLINKS;
       },
       false, "cannot read"},
      {"a lock that is a folder",
       [](const fs::path& d) { return fs::create_directories(d / "journal.lock" / "x"); }, false,
       "journal.lock is not a file"},
      {"a lock that is a pipe",
       [](const fs::path& d) { return testing::make_fifo(d / "journal.lock"); }, false,
       "journal.lock is not a file"},
      {"a new game whose last game cannot be replaced",
       [](const fs::path& d) { return fs::create_directories(d / "last-game.script" / "x"); }, true,
       "cannot move"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!c.make(dir)) continue;
    if (!fs::is_symlink(journal())) write_journal(text);
    err.str("");
    {
      Kept keeper(dir, c.new_game, err);
      EXPECT_TRUE(keeper.replay().empty()) << c.what;
      EXPECT_EQ(keeper.journal(), nullptr) << c.what;
      keeper.finish(false);
    }
    if (!fs::is_symlink(journal())) {
      EXPECT_EQ(read_text(journal()), text) << c.what;
    }
    EXPECT_FALSE(fs::exists(journal().string() + ".bad")) << c.what;
    const std::string told = err.str();
    EXPECT_NE(told.find(c.said), std::string::npos) << c.what << ": " << told;
    EXPECT_NE(told.find("will not be kept"), std::string::npos) << c.what << ": " << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  }
}

TEST_F(Keeper, OneProgramAtATimeKeepsTheGame) {
  Kept first(dir, false, err);
  Kept second(dir, false, err);
  EXPECT_NE(first.journal(), nullptr);
  EXPECT_EQ(second.journal(), nullptr);
  EXPECT_NE(err.str().find("another kessamoor is playing the kept game"), std::string::npos);
}

}  // namespace
}  // namespace kessamoor
