// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a real window on a virtual X display, typed at by xdotool: its
// recording plays back headless to the same game, and a screenshot of the window
// shows the same screen as the headless run's --dump-screen.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/game_keeper.h"
#include "graphics/draw.h"
#include "support/child_process.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Child;
using testing::TempDir;

using testing::DATA_DIR;
using testing::PROGRAM;
using testing::read_text;
using testing::Shot;

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = testing::missing_for_window({"Xvfb", "xdotool", "xwd"});
        !why.empty())
      GTEST_SKIP() << why;
    display_ = std::make_unique<testing::VirtualDisplay>();
    ASSERT_TRUE(display_->ok()) << "no virtual display started";
    env_ = display_->env();
  }
  int xdotool(std::vector<std::string> args, const fs::path& out = "/dev/null") {
    return display_->xdotool(std::move(args), out);
  }
  void keys(const std::vector<std::string>& names) {
    for (const std::string& k : names) {
      xdotool({"key", k});
      std::this_thread::sleep_for(400ms);
    }
  }
  // The game's window, found and given the keyboard; empty when none came.
  std::string focus_window() { return display_->game_window(dir / "window.txt"); }
  Shot screenshot(const std::string& window) { return display_->shot(window, dir / "shot.xwd"); }
  // Past the intro, the title, the hints and the four answers to the Paths.
  bool to_the_paths() {
    return answer("space", "@2,16 Press any key to go on.", 10) &&
           answer("space", "@0,0 Here are some hints to help you") &&
           answer("space", "Do you want sound: (Y or N)?") &&
           answer("n", "Nirra needs your help.  Are you ready?") &&
           answer("y", "Which level: 1, 2, or 3?") && answer("1", "the cave? (L or C)") &&
           answer("l", "Nirra is going to the Paths.");
  }
  std::vector<std::string> game_args(const std::string& tag) {
    return {PROGRAM.string(),
            "--data",
            DATA_DIR.string(),
            "--scale",
            "2",
            "--aspect",
            "off",
            "--stats",
            "--transcript",
            (dir / (tag + ".txt")).string(),
            "--dump-state",
            (dir / (tag + ".state")).string()};
  }
  // Plays a script headless, writing the outputs named; its exit status.
  int play_headless(const fs::path& script, const std::vector<std::string>& outputs) {
    return testing::play_headless(script, outputs, env_);
  }
  fs::path kept(const std::string& name) const {
    return display_->home() / ".local/state/kessamoor" / name;
  }
  // Presses the key until the game's transcript shows the line.
  bool answer(const std::string& key, const std::string& line, int tries = 4) {
    return display_->answer(key, dir / "win.txt", line, tries);
  }

  TempDir dir;
  std::unique_ptr<testing::VirtualDisplay> display_;
  std::vector<std::string> env_;
};

TEST_F(RealWindow, PlaysBackHeadlessToTheSameGameAndScreen) {
  Child game(
      {PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "2", "--aspect", "off", "--record",
       (dir / "keys.script").string(), "--transcript", (dir / "win.txt").string(), "--dump-state",
       (dir / "win.state").string(), "--dump-screen", (dir / "win.png").string()},
      env_);
  ASSERT_TRUE(game.started());
  const std::string window = focus_window();
  ASSERT_FALSE(window.empty()) << "no window came";
  // Past the intro, the title and the hints; the four answers; a few steps.
  ASSERT_TRUE(to_the_paths());
  std::this_thread::sleep_for(3s);
  keys({"k", "k", "k", "j"});
  std::this_thread::sleep_for(1500ms);
  ASSERT_EQ(xdotool({"windowfocus", "--sync", window}), 0);
  ASSERT_EQ(testing::run_to_end({"xwd", "-id", window, "-silent"}, env_, dir / "shot.xwd"), 0);
  // The icon, set once the first frame was shown.
  if (testing::on_path("xprop")) {
    testing::run_to_end({"xprop", "-id", window, "_NET_WM_ICON"}, env_, dir / "icon.txt");
    EXPECT_NE(read_text(dir / "icon.txt").find("_NET_WM_ICON(CARDINAL) = \tIcon ("),
              std::string::npos)
        << read_text(dir / "icon.txt").substr(0, 200);
    // The class a dock matches to the desktop entry's StartupWMClass.
    testing::run_to_end({"xprop", "-id", window, "WM_CLASS"}, env_, dir / "class.txt");
    EXPECT_EQ(read_text(dir / "class.txt"),
              "WM_CLASS(STRING) = \"" KESSAMOOR_ID "\", \"" KESSAMOOR_ID "\"\n");
  }
  xdotool({"key", "ctrl+alt+KP_Delete"});
  ASSERT_EQ(game.wait_for(10s), 0) << "the game did not end";

  // The recording, played headless.
  ASSERT_EQ(play_headless(dir / "keys.script", {"--transcript", (dir / "head.txt").string(),
                                                "--dump-state", (dir / "head.state").string(),
                                                "--dump-screen", (dir / "head.png").string()}),
            0);
  std::string transcript = read_text(dir / "win.txt");
  EXPECT_NE(transcript.find("Nirra is going to the Paths."), std::string::npos)
      << "the keys did not reach the game:\n"
      << read_text(dir / "keys.script");
  EXPECT_EQ(read_text(dir / "head.txt"), transcript);
  EXPECT_EQ(read_text(dir / "head.state"), read_text(dir / "win.state"));
  testing::PngImage shown = testing::read_png(dir / "head.png");
  ASSERT_EQ(shown.pixels.size(), std::size_t{SCREEN_WIDTH * SCREEN_HEIGHT});
  EXPECT_EQ(testing::read_png(dir / "win.png").pixels, shown.pixels);

  // The window showed that screen, each pixel as a 2x2 block.
  Shot shot = testing::read_xwd(dir / "shot.xwd");
  ASSERT_EQ(shot.width, 640u);
  ASSERT_EQ(shot.height, 400u);
  int wrong = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      for (int d = 0; d < 4; ++d)
        if (shot.pixels[static_cast<std::size_t>((2 * y + d / 2) * 640 + 2 * x + d % 2)] !=
            shown.pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)])
          ++wrong;
  EXPECT_EQ(wrong, 0) << "window pixels that differ from the headless screen";

  // The game ended: its journal is left as the last game, which plays back the same.
  EXPECT_FALSE(fs::exists(kept("journal.script")));
  ASSERT_EQ(play_headless(kept("last-game.script"), {"--transcript", (dir / "last.txt").string()}),
            0);
  EXPECT_EQ(read_text(dir / "last.txt"), transcript);
}

TEST_F(RealWindow, GoesOnWhereTheWindowWasClosed) {
  Shot closed, again;
  {
    Child game(game_args("win"), env_, dir / "win.stats");
    ASSERT_TRUE(game.started());
    const std::string window = focus_window();
    ASSERT_TRUE(to_the_paths());
    std::this_thread::sleep_for(3s);
    // F4 among the steps: the sound goes off and stays off, and the game never hears
    // it. Its notice is gone before the screenshot.
    keys({"k", "F4", "k", "j"});
    std::this_thread::sleep_for(3500ms);
    closed = screenshot(window);
    game.terminate();
    ASSERT_EQ(game.wait_for(10s), 0);
  }
  ASSERT_TRUE(fs::exists(kept("journal.script")));
  EXPECT_NE(read_text(display_->home() / ".config/kessamoor/settings.ini").find("mute=on\n"),
            std::string::npos);
  {
    // Recorded too: the recording of a game that goes on holds the keys before.
    std::vector<std::string> args = game_args("again");
    args.insert(args.end(), {"--record", (dir / "again.script").string()});
    Child game(args, env_, dir / "again.stats");
    ASSERT_TRUE(game.started());
    const std::string window = focus_window();
    std::this_thread::sleep_for(500ms);
    again = screenshot(window);
    game.terminate();
    ASSERT_EQ(game.wait_for(10s), 0);
  }
  EXPECT_EQ(read_text(dir / "again.state"), read_text(dir / "win.state"));
  EXPECT_EQ(read_text(dir / "again.txt"), read_text(dir / "win.txt"));
  ASSERT_EQ(play_headless(dir / "again.script", {"--dump-state", (dir / "head.state").string()}),
            0);
  EXPECT_EQ(read_text(dir / "head.state"), read_text(dir / "win.state"));
  ASSERT_EQ(closed.width, 640u);
  EXPECT_TRUE(again.pixels == closed.pixels) << "the window shows another screen";
  // --stats gives the ticks as a headless run does; the game went on from its tick.
  const auto ticks = [this](const std::string& tag) {
    const std::string stats = read_text(dir / (tag + ".stats"));
    EXPECT_TRUE(stats.starts_with("ticks: ")) << stats;
    return std::stoul(stats.substr(std::string("ticks: ").size()));
  };
  EXPECT_GE(ticks("again"), ticks("win"));
  EXPECT_GT(ticks("win"), 100u);
}

// A game in the locale's language (one that need not be installed) is recorded and
// kept with it, plays back headless in it, and goes on in it under another locale.
TEST_F(RealWindow, AGameIsRecordedAndKeptInItsLanguage) {
  // The locale is LANG's alone.
  std::vector<std::string> env;
  for (const std::string& e : env_)
    if (!e.starts_with("LANG") && !e.starts_with("LC_")) env.push_back(e);
  env.push_back("LANG=fr_FR.UTF-8");
  {
    std::vector<std::string> args = game_args("win");
    args.insert(args.end(), {"--record", (dir / "fr.script").string()});
    Child game(args, env, dir / "win.stats");
    ASSERT_TRUE(game.started());
    focus_window();
    ASSERT_TRUE(answer("space", "@2,16 Appuie sur une touche pour continuer.", 10));
    ASSERT_TRUE(answer("space", "@0,0 Voici quelques idées pour t'aider"));
    ASSERT_TRUE(answer("space", "Veux-tu du son ? (O ou N)"));
    ASSERT_TRUE(answer("n", "On y va ? (O ou N)"));
    ASSERT_TRUE(answer("o", "Quel niveau : 1, 2 ou 3 ?"));
    ASSERT_TRUE(answer("1", "vivre dans sa grotte ? (C ou G)"));
    ASSERT_TRUE(answer("g", "Nirra va aux Chemins."));
    game.terminate();
    ASSERT_EQ(game.wait_for(10s), 0);
  }
  EXPECT_TRUE(read_text(dir / "fr.script").starts_with("language fr\n"))
      << read_text(dir / "fr.script");
  EXPECT_NE(read_text(kept("journal.script")).find("\nlanguage fr\n"), std::string::npos);
  // Only French answers ("o", "g") take the record past its questions to the cave.
  ASSERT_EQ(play_headless(dir / "fr.script", {"--dump-state", (dir / "head.state").string()}), 0);
  const std::string head = read_text(dir / "head.state");
  for (const char* field : {"\nlevel=1\n", "\ncave_chosen=1\n", "\nsound_on=0\n"})
    EXPECT_NE(head.find(field), std::string::npos) << field;
  env.back() = "LANG=de_DE.UTF-8";
  Child game(game_args("again"), env, dir / "again.stats");
  ASSERT_TRUE(game.started());
  focus_window();
  std::this_thread::sleep_for(500ms);
  game.terminate();
  ASSERT_EQ(game.wait_for(10s), 0);
  EXPECT_EQ(read_text(dir / "again.txt"), read_text(dir / "win.txt"));
}

// The window dragged to another size opens at that size's whole multiple next time.
TEST_F(RealWindow, AWindowResizedByHandOpensAtItsMultipleNextTime) {
  const fs::path settings = display_->home() / ".config/kessamoor/settings.ini";
  const std::vector<std::string> args = {PROGRAM.string(), "--data", DATA_DIR.string(), "--aspect",
                                         "off"};
  {
    std::vector<std::string> at_two = args;
    at_two.insert(at_two.end(), {"--scale", "2"});
    Child game(at_two, env_);
    ASSERT_TRUE(game.started());
    const std::string window = focus_window();
    ASSERT_FALSE(window.empty()) << "no window came";
    // A drag: sizes one after another, the last once wide and once high, which the
    // window would never open at by itself.
    for (const char* size : {"900", "700", "500"}) {
      ASSERT_EQ(xdotool({"windowsize", window, size, "300"}), 0);
      std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(2s);
    EXPECT_NE(read_text(settings).find("scale=1\n"), std::string::npos) << read_text(settings);
    game.terminate();
    ASSERT_EQ(game.wait_for(10s), 0);
  }
  Child game(args, env_);
  ASSERT_TRUE(game.started());
  const std::string window = focus_window();
  ASSERT_FALSE(window.empty()) << "no window came";
  std::this_thread::sleep_for(500ms);
  const Shot shot = screenshot(window);
  EXPECT_EQ(shot.width, 320u);
  EXPECT_EQ(shot.height, 200u);
  game.terminate();
  EXPECT_EQ(game.wait_for(10s), 0);
}

TEST_F(RealWindow, KeysThatDoNotBringAGameBackArePutAsideForANewGame) {
  // Keys from the title to a restart of the machine: no game in progress after them.
  fs::create_directories(kept(""));
  std::ofstream(kept("journal.script"))
      << journal_header() << "\n"
      << "at 9\nkey space\nat 46\nkey space\nat 83\nkey space\nat 120\nkey space\n"
      << "at 157\nkey space\nat 158\nkey space\nat 159\nkey space\nat 160\nkey n\n"
      << "at 161\nkey y\nat 162\nkey 1\nat 185\nkey ctrl+alt+kp_del\nat 200\nkey l\n";
  Child game(game_args("win"), env_);
  ASSERT_TRUE(game.started());
  focus_window();
  ASSERT_TRUE(answer("space", "@2,16 Press any key to go on.", 10));
  game.terminate();
  ASSERT_EQ(game.wait_for(10s), 0);
  EXPECT_TRUE(fs::exists(kept("journal.script.bad")));
  // A new game from the start: the lines of the keys put aside are not in its transcript.
  const std::string transcript = read_text(dir / "win.txt");
  EXPECT_EQ(transcript.find("Do you want sound"), std::string::npos) << transcript;
  EXPECT_TRUE(read_text(kept("journal.script")).starts_with("# kessamoor ")) << "no new journal";
}

// The keys as the window gave them to the game, read from its recording: the US
// key of each press, without the ticks.
std::string recorded_keys(const fs::path& script) {
  std::istringstream in(read_text(script));
  std::string keys;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("key")) keys += line + "\n";
  return keys;
}

TEST_F(RealWindow, LayoutLettersAndDeadKeysReachTheGame) {
  if (!testing::on_path("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed";
  struct LayoutCase {
    const char* layout;
    std::vector<std::string> keys;  // X key names, typed in turn
    const char* recorded;
  };
  // Letters by the layout; keys the US table lacks (é, ß, ö, dead keys) by position,
  // a dead key at once and never held back for the letter after it.
  const LayoutCase cases[] = {
      {"fr",
       {"a", "q", "z", "w", "m", "dead_circumflex", "e", "eacute", "comma"},
       "key a\nkey q\nkey z\nkey w\nkey m\nkeys [\nkey e\nkey 2\nkeys ,\n"},
      {"de",
       {"z", "y", "ssharp", "dead_acute", "e", "odiaeresis", "udiaeresis"},
       "key z\nkey y\nkeys -\nkeys =\nkey e\nkeys ;\nkeys [\n"},
  };
  for (const LayoutCase& c : cases) {
    ASSERT_EQ(testing::run_to_end({"setxkbmap", c.layout}, env_), 0) << c.layout;
    {
      // A new game each time: the one closed before would go on, its keys first.
      Child game({PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "2", "--new",
                  "--record", (dir / "keys.script").string()},
                 env_);
      ASSERT_TRUE(game.started());
      ASSERT_FALSE(focus_window().empty()) << "no window came";
      for (const std::string& k : c.keys) {
        xdotool({"key", k});
        std::this_thread::sleep_for(100ms);
      }
      std::this_thread::sleep_for(500ms);
    }  // closed here, its recording written out
    EXPECT_EQ(recorded_keys(dir / "keys.script"), c.recorded) << c.layout;
  }
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

// Help and the pause in the middle of a game: the keys that show and close them
// go nowhere, so the recording plays back headless to the same transcript and
// state, as if they had never been pressed.
TEST_F(RealWindow, HelpAndPauseLeaveTheGameAsItWas) {
  Child game({PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "2", "--record",
              (dir / "keys.script").string(), "--transcript", (dir / "win.txt").string(),
              "--dump-state", (dir / "win.state").string()},
             env_);
  ASSERT_TRUE(game.started());
  const std::string window = focus_window();
  ASSERT_FALSE(window.empty()) << "no window";
  ASSERT_TRUE(to_the_paths());
  std::this_thread::sleep_for(3s);
  // Each panel, closed by a key the game would not know and one it would.
  keys({"F1", "x", "k", "Pause", "z", "F5", "h", "F1", "F5", "k"});
  std::this_thread::sleep_for(1s);
  xdotool({"key", "ctrl+alt+KP_Delete"});
  ASSERT_EQ(game.wait_for(10s), 0) << "the game did not end";

  const std::string recorded = read_text(dir / "keys.script");
  for (const char* kept : {"f1", "f5", "keys x", "keys z", "keys h"})
    EXPECT_EQ(recorded.find(kept), std::string::npos) << kept << " reached the game:\n" << recorded;
  ASSERT_EQ(play_headless(dir / "keys.script", {"--transcript", (dir / "head.txt").string(),
                                                "--dump-state", (dir / "head.state").string()}),
            0);
  const std::string transcript = read_text(dir / "win.txt");
  EXPECT_EQ(transcript.find("Nirra does not know"), std::string::npos) << transcript;
  EXPECT_EQ(read_text(dir / "head.txt"), transcript);
  EXPECT_EQ(read_text(dir / "head.state"), read_text(dir / "win.state"));
  EXPECT_NE(read_text(dir / "win.state").find("figure_x=158"), std::string::npos)
      << "the two steps right did not both come";
}

// Paused for seconds, the game's clock does not move: --stats counts the ticks of
// the run, which are those of the time it was not paused.
TEST_F(RealWindow, ThePauseStopsTheGamesClock) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  Child game({PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "1", "--stats",
              "--transcript", (dir / "win.txt").string()},
             env_, dir / "stats.txt");
  ASSERT_TRUE(game.started());
  const std::string window = focus_window();
  ASSERT_FALSE(window.empty()) << "no window";
  ASSERT_TRUE(answer("space", "@2,16 Press any key to go on.", 10));
  xdotool({"key", "Pause"});
  const auto paused = Clock::now();
  std::this_thread::sleep_for(4s);
  const auto resumed = Clock::now();
  xdotool({"key", "x"});
  std::this_thread::sleep_for(500ms);
  xdotool({"key", "ctrl+alt+KP_Delete"});
  ASSERT_EQ(game.wait_for(10s), 0) << "the game did not end";
  const double ran = std::chrono::duration<double>(Clock::now() - started).count();
  const double held = std::chrono::duration<double>(resumed - paused).count();

  const std::string stats = read_text(dir / "stats.txt");
  const std::size_t at = stats.find("ticks: ");
  ASSERT_NE(at, std::string::npos) << stats;
  const long ticks = std::atol(stats.c_str() + at + 7);
  constexpr double TICKS_PER_SECOND = 1193182.0 / 65536.0;
  // The pause lasted at least from the key that began it to the one that ended it,
  // less the moment each took to arrive: a second for that on a busy machine still
  // leaves three of the four paused seconds that must not count.
  EXPECT_LE(static_cast<double>(ticks), (ran - held + 1.0) * TICKS_PER_SECOND) << stats;
  EXPECT_GE(static_cast<double>(ticks), 1.0 * TICKS_PER_SECOND) << stats;
}

}  // namespace
}  // namespace kessamoor
