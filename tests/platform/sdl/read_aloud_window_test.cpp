// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud in a real window on a virtual display, its sound through SDL's disk
// driver: the voice speaks, F2 stops it at once and starts it again, F3 says the
// screen once while it is off, the device rests while nothing sounds, and the game
// never sees the voice's keys nor plays any differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/audio_analysis.h"
#include "support/child_process.h"
#include "support/system_lacks.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::read_text;

using testing::DATA_DIR;
using testing::PROGRAM;

// The loudness, in the voice's band, of half a second of what SDL's disk driver has
// written from `from` on (a count of float samples).
double voice_band(const fs::path& audio, std::size_t from) {
  const std::string bytes = read_text(audio);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  if (from >= samples.size()) return 0;
  const auto part = std::span<const float>(samples).subspan(from);
  return testing::band_rms(part.first(std::min<std::size_t>(part.size(), 24000)), 300, 3400, 48000);
}

// Every thread's sleeps ended so far: the wakeups of the process.
long wakeups(pid_t pid) {
  long total = 0;
  std::error_code ec;
  for (const auto& task :
       fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
    std::istringstream status(read_text(task.path() / "status"));
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("voluntary_ctxt_switches:")) total += std::stol(line.substr(24));
  }
  return total;
}

std::size_t samples_in(const fs::path& audio) { return fs::file_size(audio) / sizeof(float); }

TEST(ReadAloudWindow, SpeaksWithoutChangingTheGameAndF2StopsTheVoice) {
  if (const std::string why = testing::missing_for_window({"Xvfb", "xdotool"}); !why.empty())
    GTEST_SKIP() << why;
  testing::TempDir dir;
  testing::VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << "no virtual display started";
  // The disk driver writes its file anew each time the device opens, and a device
  // that rests opens again at the next sound: it writes into a pipe instead, whose
  // reader (holding the pipe open itself, so that no close is an end) adds it all
  // to one file.
  const fs::path audio = dir / "audio.raw", pipe = dir / "audio.pipe";
  ASSERT_TRUE(testing::make_fifo(pipe));
  testing::Child reader(
      {"sh", "-c", "exec cat 0<>'" + pipe.string() + "' >'" + audio.string() + "'"}, {});
  ASSERT_TRUE(reader.started());
  std::vector<std::string> env = display.env();
  std::erase_if(env, [](const std::string& v) { return v.starts_with("SDL_AUDIODRIVER="); });
  env.push_back("SDL_AUDIODRIVER=disk");
  env.push_back("SDL_DISKAUDIOFILE=" + pipe.string());
  testing::Child game(
      {PROGRAM.string(), "--data", DATA_DIR.string(), "--scale", "2", "--read-aloud", "--record",
       (dir / "keys.script").string(), "--transcript", (dir / "win.txt").string()},
      env);
  ASSERT_TRUE(game.started());
  ASSERT_FALSE(display.game_window(dir / "window.txt").empty()) << "no window came";
  const auto answer = [&](const std::string& key, const std::string& line) {
    return display.answer(key, dir / "win.txt", line, 10);
  };

  // The title tune plays before the title page; the voice starts with the page.
  ASSERT_TRUE(answer("space", "@2,16 Press any key to go on."));
  std::this_thread::sleep_for(300ms);
  const std::size_t page = samples_in(audio);
  std::this_thread::sleep_for(1500ms);
  EXPECT_GT(voice_band(audio, page), 0.01) << "no voice on the title page";

  // F2: the voice stops at once; after a second of silence the device rests and
  // writes nothing more. The key is taken at the game's next pass, a tick on: the
  // second before the silence is measured leaves a busy machine room to deliver it.
  display.xdotool({"key", "F2"});
  std::this_thread::sleep_for(1s);
  const std::size_t off = samples_in(audio);
  std::this_thread::sleep_for(1500ms);
  EXPECT_LT(voice_band(audio, off), 1e-4) << "the voice went on after F2";
  const std::size_t resting = samples_in(audio);
  const long woken = wakeups(game.pid());
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(samples_in(audio), resting) << "the device did not rest in the silence";
  // What wakes now is the game's own wait, a tick at a time (18 a second).
  EXPECT_LE(wakeups(game.pid()) - woken, 3 * 20) << "the window woke more than 20 times a second";

  // F3 while off: the device wakes and the screen is said once.
  display.xdotool({"key", "F3"});
  std::this_thread::sleep_for(1500ms);
  EXPECT_GT(voice_band(audio, resting), 0.01) << "F3 did not say the screen";
  display.xdotool({"key", "F2"});  // on again: the page once more
  std::this_thread::sleep_for(1500ms);
  const std::size_t on = samples_in(audio);
  EXPECT_GT(on, resting + 48000) << "the device did not wake";

  ASSERT_TRUE(answer("space", "@0,0 Here are some hints to help you"));
  ASSERT_TRUE(answer("space", "Do you want sound: (Y or N)?"));
  display.xdotool({"key", "F3"});
  ASSERT_TRUE(answer("n", "Nirra needs your help.  Are you ready?"));
  display.xdotool({"key", "ctrl+alt+KP_Delete"});
  ASSERT_EQ(game.wait_for(10s), 0) << "the game did not end";

  // The game had none of the voice's keys, and plays back headless to the same text.
  const std::string keys = read_text(dir / "keys.script");
  EXPECT_EQ(keys.find("f2"), std::string::npos) << keys;
  EXPECT_EQ(keys.find("f3"), std::string::npos) << keys;
  ASSERT_EQ(testing::play_headless(dir / "keys.script",
                                   {"--transcript", (dir / "head.txt").string()}, env),
            0);
  EXPECT_EQ(read_text(dir / "head.txt"), read_text(dir / "win.txt"));
}

}  // namespace
}  // namespace kessamoor
