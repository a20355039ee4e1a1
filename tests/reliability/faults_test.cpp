// SPDX-License-Identifier: GPL-3.0-or-later
// What a player's machine can do to a game in the middle of it: keys flooding in
// faster than the game reads them, a key held down for seconds, no audio device,
// the audio device lost, the window closed in the middle of a tune. The game keeps
// its state and never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "keyboard/keyboard.h"
#include "platform/host/os/process.h"
#include "platform/sdl/sdl_platform.h"
#include "reliability/played_game.h"
#include "sound/sound.h"

namespace kessamoor {
namespace {

using testing::play_game;
using Clock = std::chrono::steady_clock;

constexpr uint32_t MAX_TICKS = 100'000;
constexpr std::string_view OPENING = "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\n";
constexpr uint8_t SCAN_K = 0x25;

int count(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// 70 codes at once into the quit question: 31 strokes of x ask it again, n answers
// it, and the three strokes of q after them find the ring full. Had they got in,
// each would be a quit command asking once more.
TEST(Flood, SeventyCodesKeepTheFirstSixtyFourAndTheGameGoesOn) {
  std::string script(OPENING);
  script += "keys q\nburst " + std::string(31, 'x') + "nqqq\nkeys s\n";
  const auto run = play_game(script, KESSAMOOR_DATA_DIR, MAX_TICKS);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(count(run.transcript, "Are you sure you wish to quit?"), 1 + 31);
  EXPECT_EQ(run.game->quit_program, 0);
  EXPECT_EQ(run.game->level_over, 0);
  // The next command is read as ever.
  EXPECT_EQ(run.transcript.back(), "and 0 points toward her cape.");
  EXPECT_EQ(run.game->current_place, PATHS);
}

// The keyboard repeats a held key's press code, about nine times a second, and
// sends one release when it is let go.
class HoldingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  // Holds the key for `ticks` from the first moment the game waits for a command
  // in the Paths.
  void hold(Game& g, uint8_t scan, uint32_t ticks) {
    game_ = &g;
    scan_ = scan;
    length_ = ticks;
  }
  struct Moment {
    uint32_t tick;
    int16_t figure_x;
  };
  std::vector<Moment> moments;
  uint32_t held_from = 0, held_until = 0;
  int most_waiting = 0;

  void idle() override {
    const uint32_t now = ticks();
    const bool waiting = game_->keyboard.empty_reads != reads_;
    reads_ = game_->keyboard.empty_reads;
    if (held_from == 0 && waiting && game_->visit_count == 1 &&
        game_->previous_place == game_->current_place) {
      held_from = now;
      held_until = now + length_;
    }
    if (held_from != 0 && now < held_until && (now - held_from) % 2 == 0)
      keyboard_interrupt(game_->keyboard, scan_);
    if (held_from != 0 && now == held_until) keyboard_interrupt(game_->keyboard, scan_ | 0x80);
    if (held_from != 0) moments.push_back({now, game_->figure_x});
    most_waiting = std::max(most_waiting, RING_SIZE - game_->keyboard.free_count);
    HeadlessPlatform::idle();
  }

 private:
  Game* game_ = nullptr;
  uint8_t scan_ = 0;
  uint32_t length_ = 0;
  uint32_t reads_ = 0;
};

// Four seconds of k in the Paths: Nirra walks right one step per command (every
// three ticks at the fastest), however many press codes come, stops as soon as the
// key comes up, and the next key is a command as ever.
TEST(HeldKey, WalksWhileHeldAndStopsWhenLetGo) {
  constexpr uint32_t HOLD = 73;  // four seconds
  std::string script(OPENING);
  script += "wait 120\nkeys s\n";
  const auto run =
      play_game<HoldingPlatform>(script, KESSAMOOR_DATA_DIR, MAX_TICKS,
                                 [](HoldingPlatform& p, Game& g) { p.hold(g, SCAN_K, HOLD); });
  ASSERT_EQ(run.status, 0);
  const auto& p = static_cast<const HoldingPlatform&>(*run.platform);
  ASSERT_NE(p.held_from, 0u) << "the key was never held";

  const int16_t start_x = p.moments.front().figure_x;
  int16_t at_release = start_x;
  for (const auto& m : p.moments) {
    if (m.tick <= p.held_until) at_release = m.figure_x;
    // Once the key is up (and the step it started is done), Nirra stands still.
    if (m.tick > p.held_until + 3) {
      EXPECT_EQ(m.figure_x, p.moments.back().figure_x) << m.tick;
    }
  }
  const int steps = (p.moments.back().figure_x - start_x) / 4;
  EXPECT_GE(steps, static_cast<int>(HOLD / 3) - 3);
  EXPECT_LE(steps, static_cast<int>(HOLD / 3) + 2);
  EXPECT_LE(p.moments.back().figure_x - at_release, 4);
  // Every walking step forgets what piled up: the ring never fills.
  EXPECT_LE(p.most_waiting, 4);
  EXPECT_EQ(run.game->current_place, PATHS);
  EXPECT_TRUE(run.said("Nirra found the slingshot."));
  EXPECT_EQ(run.transcript.back(), "and 0 points toward her cape.");
}

// The window on SDL's dummy display, with the audio driver a test names.
class SdlFaults : public ::testing::Test {
 protected:
  void open(const char* audio_driver, const char* disk_file = nullptr) {
    kessamoor::set_environment("SDL_VIDEODRIVER", "dummy");
    kessamoor::set_environment("SDL_AUDIODRIVER", audio_driver);
    if (disk_file) kessamoor::set_environment("SDL_DISKAUDIOFILE", disk_file);
    kessamoor::set_environment("SDL_DISKAUDIODELAY", "1");
    WindowOptions options;
    options.scale = 1;
    platform = std::make_unique<SdlPlatform>(options);
    game = std::make_unique<Game>(*platform);
    keyboard_install(game->keyboard);
    game->sound_on = 1;
  }
  void TearDown() override {
    game.reset();
    platform.reset();
    kessamoor::set_environment("SDL_AUDIODRIVER", nullptr);
    kessamoor::set_environment("SDL_DISKAUDIOFILE", nullptr);
    kessamoor::set_environment("SDL_DISKAUDIODELAY", nullptr);
  }

  // Plays the tune and says how long it took, in ticks of the game's clock and in
  // real time.
  struct Played {
    uint32_t ticks;
    double seconds;
  };
  Played play(Tune tune) {
    const uint32_t t0 = read_ticks(*game);
    const auto w0 = Clock::now();
    play_tune(*game, tune);
    return {read_ticks(*game) - t0, std::chrono::duration<double>(Clock::now() - w0).count()};
  }
  static uint32_t length(Tune tune) {
    uint32_t n = 0;
    for (std::size_t i = 0; i + 1 < tune.size() && tune[i] >= 0; i += 2)
      n += static_cast<uint32_t>(tune[i + 1]);
    return n;
  }

  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;
};

// With no audio device the tunes take their time in silence and the game goes on.
TEST_F(SdlFaults, NoAudioDevicePlaysTheTunesSilently) {
  open("kessamoor-no-such-driver");
  const GameState before = game->state();
  const Played p = play(start_tune);
  EXPECT_GE(p.ticks, length(start_tune));
  EXPECT_LT(p.ticks, length(start_tune) + 2 * 20);  // one tick for the start of each note
  EXPECT_LT(p.seconds, 5.0);
  EXPECT_EQ(game->rand_seed, before.rand_seed);
  EXPECT_EQ(game->sound_on, 1);
}

// The device goes away under the game: SDL's disk driver writing into a pipe whose
// reader leaves after a moment. The tunes after that still take their time and
// never block on the lost device.
TEST_F(SdlFaults, AudioDeviceLostMidGameNeverStopsTheGame) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no named FIFO in its file system to lose the device through";
#else
  testing::TempDir dir;
  const std::string fifo = (dir / "speaker").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // A write into a pipe without a reader fails instead of ending the process.
  const auto old_pipe = std::signal(SIGPIPE, SIG_IGN);
  open("disk", fifo.c_str());
  std::atomic<bool> reading = true;
  std::thread drain([&] {
    char buf[4096];
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < until) {
      if (::read(reader, buf, sizeof buf) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(reader);
    reading = false;
  });
  for (int i = 0; i < 2; ++i) {
    const Played p = play(rattle_tune);
    EXPECT_GE(p.ticks, length(rattle_tune));
    EXPECT_LT(p.seconds, 5.0) << "tune " << i;
  }
  drain.join();
  EXPECT_FALSE(reading);
  // Far more changes than the device's queue holds: none of them may wait for it.
  const auto w0 = Clock::now();
  for (int i = 0; i < 5000; ++i) platform->speaker(1000, i % 2 == 0);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - w0).count(), 1.0);
  const Played p = play(shot_tune);
  EXPECT_GE(p.ticks, length(shot_tune));
  TearDown();
  std::signal(SIGPIPE, old_pipe);
#endif
}

// Closing the window while a tune plays ends the program at once, whatever is left
// of the tune.
TEST_F(SdlFaults, WindowClosedMidTuneEndsTheProgramAtOnce) {
  open("dummy");
  Clock::time_point closed;
  std::thread closer([&closed] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    closed = Clock::now();
    SDL_PushEvent(&quit);
  });
  Clock::time_point ended;
  int status = -1;
  try {
    for (int i = 0; i < 20; ++i) play(howl_tune);  // some 50 seconds of tunes
  } catch (const ProgramEnd& end) {
    ended = Clock::now();
    status = end.status;
  }
  closer.join();
  ASSERT_NE(ended, Clock::time_point{}) << "the tunes were not ended";
  EXPECT_EQ(status, 0);
  // Within a tick when the machine is idle; a second leaves a busy machine room and
  // is still far short of the tune.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - closed).count(), 1000);
}

}  // namespace
}  // namespace kessamoor
