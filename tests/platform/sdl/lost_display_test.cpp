// SPDX-License-Identifier: GPL-3.0-or-later
// The X server going away in the middle of a game: the window's game ends as if
// it had been hung up, with its record, transcript and state written.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::DATA_DIR;
using testing::PROGRAM;

TEST(LostDisplay, TheGameEndsWithItsFilesWritten) {
  if (const std::string why = testing::missing_for_window({"Xvfb", "xdotool"}); !why.empty())
    GTEST_SKIP() << why;
  testing::TempDir dir;
  testing::VirtualDisplay display;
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
  display.end();
  EXPECT_EQ(game.wait_for(10s), 128 + SIGHUP);
  EXPECT_NE(testing::written_so_far(dir / "t.txt").find("Press any key to go on.\n"),
            std::string::npos)
      << testing::written_so_far(dir / "t.txt");
  const std::string record = testing::written_so_far(dir / "keys.script");
  EXPECT_TRUE(record.starts_with("# keys")) << record;
  EXPECT_NE(record.find("key space\n"), std::string::npos) << record;
  EXPECT_NE(testing::written_so_far(dir / "s.txt").find("rand_seed="), std::string::npos);
  // Each in its place, none left under a name in progress.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace kessamoor
