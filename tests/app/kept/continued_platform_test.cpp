// SPDX-License-Identifier: GPL-3.0-or-later
// A kept game going on in the window (SDL's dummy display): once its keys are played
// again, the game is where the same keys leave it headless, at the same tick, and
// the window writes on from there.
#include "app/kept/continued_platform.h"

#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/host/os/process.h"
#include "platform/host/speech/read_aloud.h"
#include "platform/host/speech/text_follow.h"
#include "platform/sdl/sdl_platform.h"

namespace kessamoor {
namespace {

const std::filesystem::path DATA_DIR = KESSAMOOR_DATA_DIR;

// A journal as the window writes one: through the questions to the Paths and a few
// steps, then closed at tick 240.
#define TO_THE_LEVEL                                                                           \
  "at 9\nkey space\nat 46\nkey space\nat 83\nkey space\nat 120\nkey space\n"                   \
  "at 157\nkey space\nat 158\nkey space\nat 159\nkey space\nat 160\nkey n\nat 161\nkey y\nat " \
  "162\nkey 1\n"
#define ON_TO_THE_PATHS \
  "at 185\nkey l\nat 186\nkey k\nat 193\nkey k\nat 201\nkey k\nat 208\nkey j\n"
constexpr const char* JOURNAL = TO_THE_LEVEL ON_TO_THE_PATHS "at 240\n";
constexpr uint32_t CLOSED_AT = 240;

struct Played {
  bool went_on = false;
  bool keys_left = false;
  uint32_t ticks = 0;
  std::string state;
  Screen screen;
  std::vector<std::string> transcript;
};

class Continued : public ::testing::Test {
 protected:
  void SetUp() override {
    kessamoor::set_environment("SDL_VIDEODRIVER", "dummy");
    kessamoor::set_environment("SDL_AUDIODRIVER", "dummy");
    WindowOptions options;
    options.scale = 1;
    options.data_dir = DATA_DIR;
    options.journal = &journal;
    window = std::make_unique<SdlPlatform>(options);
  }
  // Plays the keys again; the window is closed as soon as it takes over.
  Played go_on(const char* keys) {
    EXPECT_EQ(check_script(keys, "journal.script"), "");
    ContinuedPlatform platform(*window, keys, "journal.script", [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    Game game(platform);
    Played r;
    game.transcript = [&r](std::string_view line) { r.transcript.emplace_back(line); };
    run_game(game);
    r.went_on = platform.live();
    r.keys_left = platform.keys_left();
    r.ticks = platform.ticks();
    r.state = dump_state(game);
    r.screen = game.screen;
    return r;
  }

  std::ostringstream journal;
  std::unique_ptr<SdlPlatform> window;
};

TEST_F(Continued, GoesOnWhereTheSameKeysLeaveTheGameHeadless) {
  Played r = go_on(JOURNAL);
  ASSERT_TRUE(r.went_on);
  EXPECT_EQ(r.ticks, CLOSED_AT);
  // Headless, the same keys, the run stopped in the pass after the one closed.
  HarnessResult h = run_headless(TO_THE_LEVEL ON_TO_THE_PATHS "wait 100000\n", "s",
                                 {DATA_DIR, CLOSED_AT + 1, false, ""});
  ASSERT_EQ(h.status, 3);
  EXPECT_EQ(r.state, h.state_dump);
  EXPECT_EQ(r.transcript, h.transcript);
  EXPECT_EQ(r.screen.memory, h.screen.memory);
  EXPECT_EQ(r.screen.palette, h.screen.palette);
  EXPECT_NE(std::find(r.transcript.begin(), r.transcript.end(), "Nirra is going to the Paths."),
            r.transcript.end());
  // The window went on from that tick: closed in its first pass, it says so.
  EXPECT_EQ(journal.str(), "at " + std::to_string(CLOSED_AT) + "\n");
  EXPECT_TRUE(window->closed());
}

// Keys that end the game do not go on; whether keys were left after the end tells a
// journal damaged from one whose program was stopped right after its last key.
TEST_F(Continued, KeysThatEndTheGameDoNotGoOn) {
  const struct {
    const char* keys;
    bool keys_left;
  } cases[] = {
      {TO_THE_LEVEL "at 185\nkey ctrl+alt+kp_del\nat 200\nkey l\n", true},
      {TO_THE_LEVEL "at 185\nkey ctrl+alt+kp_del\nat 200\n", false},
  };
  for (const auto& c : cases) {
    Played r = go_on(c.keys);
    EXPECT_FALSE(r.went_on);
    EXPECT_EQ(r.keys_left, c.keys_left) << c.keys;
    EXPECT_EQ(journal.str(), "");
    EXPECT_FALSE(window->closed());
  }
}

// Hours of keys played again hold no more than minutes of them: nothing is kept for
// each key, note or line on the way, read-aloud following the text as in the window.
TEST_F(Continued, HoldsTheSameMemoryWhateverTheJournalsLength) {
#ifndef __GLIBC__
  GTEST_SKIP() << "the heap in use is told by glibc";
#else
  // The heap that playing `keys` wrong keys at the Paths again holds as the window
  // takes over, beyond what the journal's text takes.
  const auto held_when_live = [this](int keys) {
    std::string keys_played = TO_THE_LEVEL ON_TO_THE_PATHS;
    uint32_t tick = 300;
    for (int i = 0; i < keys; ++i, tick += 36)
      keys_played += "at " + std::to_string(tick) + "\nkey z\n";
    keys_played += "at " + std::to_string(tick) + "\n";
    ReadAloud read_aloud({}, false, [](const VoiceSettings&, std::string&) { return nullptr; });
    const auto before = static_cast<long long>(mallinfo2().uordblks);
    long long at_live = 0;
    ContinuedPlatform platform(*window, keys_played, "journal.script", [&at_live] {
      at_live = static_cast<long long>(mallinfo2().uordblks);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    auto game = std::make_unique<Game>(platform);
    follow_text(*game, [&read_aloud](const TextMoment& m) { read_aloud.take(m, false); });
    run_game(*game);
    EXPECT_TRUE(platform.live()) << keys;
    return at_live - before;
  };
  const long long few = held_when_live(500);
  const long long many = held_when_live(20000);
  EXPECT_LT(many - few, 64 * 1024) << "500 keys: " << few << " bytes, 20000 keys: " << many;
#endif
}

}  // namespace
}  // namespace kessamoor
