// SPDX-License-Identifier: GPL-3.0-or-later
// Every way the window's game can be ended from outside: a stop signal, a hang-up,
// the X server going away, a logout (a stop signal and the display gone at once),
// and the window closed. Each ends with a status a session expects, and with the
// record, transcript, state and kept game all written, each under its own name.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "platform/host/os/stop_signals.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::DATA_DIR;
using testing::PROGRAM;

struct Ending {
  const char* what;
  bool window_manager;
  void (*end)(testing::VirtualDisplay&, testing::Child&);
  int status;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.what; }

const Ending ENDINGS[] = {
    // SDL takes a stop signal for the window closed.
    {"a stop signal", false, [](auto&, auto& game) { game.signal(STOP_TERMINATE); }, 0},
    {"a hang-up", false, [](auto&, auto& game) { game.signal(STOP_HANG_UP); }, 128 + STOP_HANG_UP},
    {"the display gone", false, [](auto& display, auto&) { display.end(); }, 128 + STOP_HANG_UP},
    // Whichever the game meets first.
    {"a logout", false,
     [](auto& display, auto& game) {
       game.signal(STOP_TERMINATE);
       display.end();
     },
     -1},
    {"the window closed", true,
     [](auto& display, auto&) {
       display.xdotool({"key", "alt+F4"});
     },
     0},
};

class WindowExit : public ::testing::TestWithParam<Ending> {};

TEST_P(WindowExit, KeepsEveryFileUnderItsOwnName) {
  if (const std::string why = testing::missing_for_window({"Xvfb", "xdotool", "openbox"});
      !why.empty())
    GTEST_SKIP() << why;
  const Ending& e = GetParam();
  SCOPED_TRACE(e.what);
  testing::TempDir dir;
  testing::VirtualDisplay display("1024x768", e.window_manager);
  ASSERT_TRUE(display.ok()) << "no virtual display started";
  testing::Child game({PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "1", "--record",
                       (dir / "keys.script").string(), "--transcript", (dir / "t.txt").string(),
                       "--dump-state", (dir / "s.txt").string()},
                      display.env());
  ASSERT_TRUE(game.started());
  ASSERT_FALSE(display.game_window(dir / "window.txt").empty()) << "no window came";
  // Past the intro to the title page, which shows a line of text.
  for (int i = 0; i < 100; ++i) {
    if (testing::written_so_far(dir / "t.txt").find("Press any key to go on.") != std::string::npos)
      break;
    if (i % 10 == 0) display.xdotool({"key", "space"});
    std::this_thread::sleep_for(200ms);
  }
  const fs::path journal = display.home() / ".local/state/kessamoor/journal.script";
  e.end(display, game);
  const std::optional<int> status = game.wait_for(10s);
  ASSERT_TRUE(status.has_value()) << "the game did not end";
  if (e.status >= 0)
    EXPECT_EQ(*status, e.status);
  else
    EXPECT_TRUE(*status == 0 || *status == 128 + STOP_HANG_UP || *status == 128 + STOP_TERMINATE)
        << *status;
  EXPECT_NE(testing::read_text(dir / "t.txt").find("Press any key to go on.\n"), std::string::npos);
  const std::string record = testing::read_text(dir / "keys.script");
  EXPECT_TRUE(record.starts_with("# keys")) << record;
  EXPECT_NE(record.find("key space\n"), std::string::npos) << record;
  EXPECT_NE(testing::read_text(dir / "s.txt").find("rand_seed="), std::string::npos);
  // The kept game says when it was left: its last line whole, the tick it ended at.
  const std::string kept = testing::read_text(journal);
  EXPECT_NE(kept.find("key space\n"), std::string::npos) << kept;
  EXPECT_NE(kept.rfind("\nat "), std::string::npos) << kept;
  EXPECT_TRUE(kept.ends_with("\n")) << kept;
  // Each in its place, none left under a name in progress.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// A stop signal as the program starts, before the window can take it (or even
// before the outputs are opened): the game ends as it would later, and no output is
// left under the name it is written under.
TEST(WindowExitAtStart, LeavesNoOutputUnderANameInProgress) {
  if (const std::string why = testing::missing_for_window({"Xvfb"}); !why.empty())
    GTEST_SKIP() << why;
  testing::VirtualDisplay display("640x480");
  ASSERT_TRUE(display.ok()) << "no virtual display started";
  for (const int signal : {STOP_TERMINATE, STOP_HANG_UP}) {
    for (int ms = 0; ms < 16; ++ms) {
      SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(ms) + " ms");
      testing::TempDir dir;
      testing::Child game(
          {PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "1", "--record",
           (dir / "keys.script").string(), "--transcript", (dir / "t.txt").string()},
          display.env());
      ASSERT_TRUE(game.started());
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      game.signal(signal);
      const std::optional<int> status = game.wait_for(10s);
      ASSERT_TRUE(status.has_value()) << "the game did not end";
      EXPECT_TRUE(*status == 128 + signal || (signal == STOP_TERMINATE && *status == 0)) << *status;
      for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowExit, ::testing::ValuesIn(ENDINGS),
                         [](const ::testing::TestParamInfo<Ending>& p) {
                           std::string name;
                           for (const char* c = p.param.what; *c; ++c)
                             if (std::isalpha(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace kessamoor
