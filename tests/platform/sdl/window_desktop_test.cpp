// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of their own size, with a window manager and without: it
// opens at a whole multiple that leaves room around it, and full screen (F11,
// Alt+Enter, --fullscreen) shows the picture at 4:3 in the middle of the whole
// screen, then gives back the window as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Child;
using testing::Geometry;
using testing::VirtualDisplay;

using testing::DATA_DIR;
using testing::PROGRAM;

// The window manager is looked for only when the caller wants one, so a machine without openbox
// still runs the bare-display tests.
bool have_tools(bool window_manager) {
  return testing::missing_for_window({"Xvfb", "xdotool", "xwd"}).empty() &&
         (!window_manager || testing::on_path("openbox"));
}

// The game on a display, for as long as it lives.
struct Game {
  // Starts the program on the display's own environment, with any extra options after the data
  // directory, then looks up its window. The tests check that the window's name is not empty
  // before they use it.
  Game(const VirtualDisplay& d, const fs::path& scratch, std::vector<std::string> options = {})
      : display(d), dir(scratch) {
    std::vector<std::string> args{PROGRAM.string(), "--data", DATA_DIR.string()};
    args.insert(args.end(), options.begin(), options.end());
    child = std::make_unique<Child>(args, d.env());
    window = d.game_window(dir / "window.txt");
    std::this_thread::sleep_for(500ms);  // its first frames
  }
  std::optional<Geometry> geometry() const { return display.geometry(window, dir / "geometry"); }
  // Returns only after a pause, so that the window has had time to change before its geometry or
  // picture is read.
  void key(const std::string& k) const {
    display.xdotool({"key", k});
    std::this_thread::sleep_for(700ms);
  }

  // Only a reference: the display must outlive the game, so the tests declare it first.
  const VirtualDisplay& display;
  fs::path dir;
  std::unique_ptr<Child> child;
  std::string window;
};

TEST(WindowDesktop, OpensAtTheLargestWholeMultipleThatLeavesRoom) {
  struct Case {
    const char* screen;
    int w, h;
  };
  if (!have_tools(false)) GTEST_SKIP() << "no Xvfb, xdotool, xwd or program";
  // On 1366x768 three times 320x240 would be 960x720, which fits but leaves only 48 rows free, so
  // two times is expected. On 1920x1080 four times leaves 120 rows, and five would be 1200 high.
  for (const Case& c : {Case{"1366x768", 640, 480}, Case{"1920x1080", 1280, 960}}) {
    const VirtualDisplay display(c.screen);
    ASSERT_TRUE(display.ok()) << c.screen;
    testing::TempDir dir;
    const Game game(display, dir.path());
    ASSERT_FALSE(game.window.empty()) << c.screen;
    const std::optional<Geometry> g = game.geometry();
    ASSERT_TRUE(g) << c.screen;
    EXPECT_EQ(g->w, c.w) << c.screen;
    EXPECT_EQ(g->h, c.h) << c.screen;
  }
}

// The parameter says whether a window manager runs on the display.
class FullScreen : public ::testing::TestWithParam<bool> {};

// On 1366x768 the picture at 4:3 is 1024x768, with 171 columns of border each side.
void expect_picture_in_the_middle(const Game& game, const std::string& how) {
  const std::optional<Geometry> g = game.geometry();
  ASSERT_TRUE(g) << how;
  EXPECT_EQ(*g, (Geometry{0, 0, 1366, 768})) << how;
  const testing::Shot shot = game.display.shot(game.window, game.dir / "shot.xwd");
  // The size is checked first so that the columns and rows read below lie inside the shot.
  ASSERT_EQ(shot.width, 1366u) << how;
  ASSERT_EQ(shot.height, 768u) << how;
  // The picture covers columns 171 to 1194. The columns read lie five or six pixels to either side
  // of its edges, on rows near the top, in the middle and near the bottom.
  for (const uint32_t y : {10u, 384u, 757u}) {
    EXPECT_EQ(shot.at(165, y), 0u) << how << ": the border, left, row " << y;
    EXPECT_EQ(shot.at(1200, y), 0u) << how << ": the border, right, row " << y;
    EXPECT_NE(shot.at(176, y), 0u) << how << ": the picture's left edge, row " << y;
    EXPECT_NE(shot.at(1189, y), 0u) << how << ": the picture's right edge, row " << y;
  }
}

TEST_P(FullScreen, FillsTheScreenAtFourToThreeAndGivesTheWindowBack) {
  const bool window_manager = GetParam();
  if (!have_tools(window_manager)) GTEST_SKIP() << "no Xvfb, xdotool, xwd, openbox or program";
  const VirtualDisplay display("1366x768", window_manager);
  ASSERT_TRUE(display.ok()) << "no display, or its window manager did not start";
  testing::TempDir dir;
  {
    // This game ends with the block, before the second one starts on the same display.
    const Game game(display, dir.path());
    ASSERT_FALSE(game.window.empty());
    const std::optional<Geometry> windowed = game.geometry();
    // Without a value here, a later failed reading would compare equal to it and pass.
    ASSERT_TRUE(windowed);
    ASSERT_EQ(windowed->w, 640);
    for (const std::string key : {"F11", "alt+Return"}) {
      game.key(key);
      expect_picture_in_the_middle(game, key);
      game.key(key);
      EXPECT_EQ(game.geometry(), windowed) << key << " did not give the window back";
      const testing::Shot shot = game.display.shot(game.window, dir.path() / "shot.xwd");
      ASSERT_EQ(shot.width, 640u) << key;
      // Four pixels in from opposite corners of 640x480: a picture still placed or sized for the
      // full screen would be caught here.
      EXPECT_NE(shot.at(4, 4), 0u) << key << ": the picture is not at the window's corner";
      EXPECT_NE(shot.at(635, 475), 0u) << key << ": the picture is not at the window's corner";
    }
  }
  const Game game(display, dir.path(), {"--fullscreen"});
  ASSERT_FALSE(game.window.empty());
  expect_picture_in_the_middle(game, "--fullscreen");
  game.key("F11");
  // Started in full screen, this game has no earlier window to compare with, so the size is
  // checked against the 640x480 expected on this screen.
  const std::optional<Geometry> windowed = game.geometry();
  ASSERT_TRUE(windowed);
  EXPECT_EQ(windowed->w, 640);
  EXPECT_EQ(windowed->h, 480);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullScreen, ::testing::Values(false, true), [](const auto& p) {
  return p.param ? "WithAWindowManager" : "OnABareDisplay";
});

}  // namespace
}  // namespace kessamoor
