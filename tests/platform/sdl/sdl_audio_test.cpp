// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "sound/sound.h"
#include "support/audio_analysis.h"
#include "support/fake_platform.h"
#include "support/scoped_env.h"
#include "support/system_lacks.h"
#include "support/temp_dir.h"
// Last: its macros would clash with the game's names.
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#endif

namespace kessamoor {
namespace {

// What SDL's file writer holds back before it reaches the file: a stdio buffer of
// the file's block size on POSIX; on Windows it writes straight to the file.
std::size_t stdio_buffer_bytes([[maybe_unused]] const std::filesystem::path& file) {
#ifdef _WIN32
  return 0;
#else
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_blksize) : 0;
#endif
}

using testing::ScopedEnv;

uintmax_t bytes_written(const std::filesystem::path& p) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(p, ec);
  return ec ? 0 : size;
}

TEST(SdlAudio, TheDiskDeviceWritesTheStartTuneNoteForNote) {
  testing::TempDir dir;
  const auto out = dir / "speaker.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
#ifndef _WIN32
  // As fast as it can. Not on Windows: SDL there hands every variable back in one
  // buffer of its own, so the delay's value would become the file's name.
  ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
#endif

  testing::FakePlatform fake;
  Game game{fake};
  game.sound_on = 1;
  fake.clock = 1000;
  play_tune(game, start_tune);

  uintmax_t written_before = 0;
  {
    SdlAudio audio;
    ASSERT_TRUE(audio.sounding());
    {
      // All at once, as if the game had played them in real time: each change a little
      // into its tick, and each next note's "on" a few microseconds after the "off".
      std::lock_guard hold(audio);
      double nudge = 0.3;
      for (const auto& c : fake.speaker_log) {
        audio.speaker(c.tick, nudge, c.divisor, c.on);
        nudge += 0.0001;
      }
      written_before = bytes_written(out);
    }
    // Count samples, not time: wait for the tune and some silence after it.
    const auto wanted =
        written_before +
        sizeof(float) * static_cast<uintmax_t>(SdlAudio::LATENCY_SAMPLES +
                                               4 * SdlAudio::BLOCK_SAMPLES + 55 * SAMPLES_PER_TICK);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bytes_written(out) < wanted && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(bytes_written(out), wanted);
  }

  std::ifstream in(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const auto notes =
      testing::heard_notes(testing::rising_crossings(std::span<const float>(samples)), AUDIO_RATE);
  testing::expect_start_tune(notes, AUDIO_RATE);
  // The first note sounds soon after it was handed over, counted in samples, not
  // time: the feed's latency, after what SDL had taken but not yet shown in the
  // file (a block in flight, and what its stdio buffer held back). SpeakerFeed's
  // own test counts the latency to the sample.
  ASSERT_FALSE(notes.empty());
  const double handed_over = static_cast<double>(written_before / sizeof(float));
  const double unseen =
      SdlAudio::BLOCK_SAMPLES + static_cast<double>(stdio_buffer_bytes(out)) / sizeof(float);
  EXPECT_LT(notes[0].start - handed_over,
            SdlAudio::LATENCY_SAMPLES + unseen + SpeakerRenderer::STEP_TAPS);
}

TEST(SdlAudio, WithoutAWorkingDeviceTheGamePlaysOnSilentlyAfterOneLine) {
  testing::TempDir dir;
  const struct {
    const char* driver;
    std::string file;
  } cases[] = {{"no-such-driver", ""}, {"disk", (dir / "missing" / "speaker.raw").string()}};
  for (const auto& c : cases) {
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv file("SDL_DISKAUDIOFILE", c.file);
    ::testing::internal::CaptureStderr();
    {
      SdlAudio audio;
      EXPECT_FALSE(audio.sounding()) << c.driver;
      for (uint32_t tick = 0; tick < 5000; ++tick) audio.speaker(tick, 0.5, 3025, tick % 2 == 0);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("kessamoor: no sound: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// SDL's audio thread wakes for every block, sound or none (a paused device too): a
// second of nothing closes the device, and the next sound, or a line to read
// aloud, opens it again.
TEST(SdlAudio, ADeviceWithNothingToPlayRestsAndWakesAtTheNextSound) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  int voices = 0;
  ReadAloud read_aloud({}, true, [&voices](const VoiceSettings&, std::string& why) {
    ++voices;
    why = "none in this test";
    return std::unique_ptr<Voice>();
  });
  SdlAudio audio(false, &read_aloud);
  ASSERT_TRUE(audio.sounding());
  const auto rests_within = [&audio](std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!audio.resting() && std::chrono::steady_clock::now() < until) {
      audio.rest_if_quiet();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return audio.resting();
  };
  EXPECT_FALSE(rests_within(std::chrono::milliseconds(700))) << "rested before a second";
  EXPECT_TRUE(rests_within(std::chrono::seconds(5)));
  EXPECT_TRUE(audio.sounding()) << "a resting device is one that sounds again";

  // A note: the device opens at once, and stays while the note sounds.
  audio.speaker(100, 0.0, 3025, true);
  EXPECT_FALSE(audio.resting());
  EXPECT_FALSE(rests_within(std::chrono::milliseconds(1500))) << "rested under a note";
  audio.speaker(130, 0.0, 3025, false);
  EXPECT_TRUE(rests_within(std::chrono::seconds(5)));

  // Under a panel the device goes too, in the middle of a note, and comes back.
  audio.speaker(300, 0.0, 3025, true);
  audio.hold(true);
  EXPECT_TRUE(audio.resting());
  audio.hold(false);
  EXPECT_FALSE(audio.resting());
  audio.speaker(310, 0.0, 3025, false);
  EXPECT_TRUE(rests_within(std::chrono::seconds(5)));

  // A line to read aloud wakes it too.
  ::testing::internal::CaptureStderr();
  read_aloud.take({TextMoment::line, 200, "Nirra is going to the Paths."});
  EXPECT_FALSE(audio.resting());
  EXPECT_TRUE(rests_within(std::chrono::seconds(5)));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(voices, 1);
}

std::size_t threads_of_this_process() {
  std::size_t n = 0;
#ifdef _WIN32
  const HANDLE all = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 t{};
  t.dwSize = sizeof t;
  for (BOOL more = ::Thread32First(all, &t); more; more = ::Thread32Next(all, &t))
    if (t.th32OwnerProcessID == ::GetCurrentProcessId()) ++n;
  ::CloseHandle(all);
#else
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
#endif
  return n;
}

// At rest no thread of SDL's audio is left to wake: neither the device's, nor the one
// with which ALSA's driver looks for new devices ten times a second.
TEST(SdlAudio, ARestingDeviceLeavesNoneOfSdlsAudioThreads) {
  struct Case {
    const char* driver;
    const char* device;  // AUDIODEV, for ALSA
  };
  for (const Case c : {Case{"dummy", ""}, Case{"disk", ""}, Case{"alsa", "null"}}) {
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv device("AUDIODEV",
                     *c.device != '\0' ? std::optional<std::string>(c.device) : std::nullopt);
    ScopedEnv file("SDL_DISKAUDIOFILE", testing::HAS_POSIX_DEVICES ? "/dev/null" : "NUL");
    const std::size_t before = threads_of_this_process();
    ::testing::internal::CaptureStderr();
    SdlAudio audio;
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!audio.sounding()) {
      EXPECT_EQ(std::string(c.driver), "alsa") << said;  // ALSA may be missing here
      continue;
    }
    EXPECT_GT(threads_of_this_process(), before) << c.driver << ": no audio thread while open";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!audio.resting() && std::chrono::steady_clock::now() < until) {
      audio.rest_if_quiet();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(audio.resting()) << c.driver;
    EXPECT_EQ(threads_of_this_process(), before) << c.driver << ": a thread stayed at rest";
    // And the next note brings them back.
    audio.speaker(10, 0.0, 3025, true);
    EXPECT_FALSE(audio.resting()) << c.driver;
    EXPECT_GT(threads_of_this_process(), before) << c.driver << ": the note found no device";
  }
}

// With no device, read-aloud makes nothing for nobody: the voice is never started.
TEST(SdlAudio, WithoutADeviceTheVoiceIsNotStarted) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  int voices = 0;
  ReadAloud read_aloud({}, true, [&voices](const VoiceSettings&, std::string&) {
    ++voices;
    return std::unique_ptr<Voice>();
  });
  ::testing::internal::CaptureStderr();
  {
    SdlAudio audio(false, &read_aloud);
    EXPECT_FALSE(audio.sounding());
    read_aloud.take({TextMoment::line, 1, "Nirra is going to the Paths."});
    read_aloud.repeat(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(voices, 0);
  EXPECT_TRUE(read_aloud.quiet());
}

}  // namespace
}  // namespace kessamoor
