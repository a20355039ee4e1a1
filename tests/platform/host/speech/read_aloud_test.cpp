// SPDX-License-Identifier: GPL-3.0-or-later
// The window's voice with a voice of our own: the lines come out over the speaker in
// order, F2 stops them with a fade, F3 says the screen once while off, and a voice
// that cannot open, or no sound device, leaves the speaker alone.
#include "platform/host/speech/read_aloud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace kessamoor {
namespace {

using namespace std::chrono_literals;

// Says each line as 480 samples a letter, each at the line's length in hundredths.
class CountingVoice : public Voice {
 public:
  void say(std::string_view text, const std::function<bool(std::span<const float>)>& out) override {
    const std::vector<float> samples(480 * text.size(), static_cast<float>(text.size()) / 100);
    for (std::size_t at = 0; at < samples.size(); at += 480)
      if (!out(std::span(samples).subspan(at, 480))) return;
  }
};

ReadAloud::Opener counting() {
  return [](const VoiceSettings&, std::string&) { return std::make_unique<CountingVoice>(); };
}

// The audio thread's next n samples over a silent speaker, taken as a sound device
// takes them: 240 at a time, every 5 ms.
std::vector<float> heard(ReadAloud& r, std::size_t n) {
  std::vector<float> out(n, 0.0f);
  for (std::size_t at = 0; at < n; at += 240) {
    std::this_thread::sleep_for(5ms);
    r.mix(std::span(out).subspan(at, std::min<std::size_t>(240, n - at)));
  }
  return out;
}

TEST(ReadAloud, SaysTheLinesInOrderAndStopsAtF2) {
  ReadAloud r({}, true, counting());
  r.take({TextMoment::line, 1, "1234567890"});  // 0.10
  r.take({TextMoment::line, 1, "12345"});       // 0.05
  std::this_thread::sleep_for(50ms);
  // The first line whole, then the second (a busy machine may leave a pause between).
  std::vector<float> out = heard(r, 4800 + 2400 + 4800);
  std::erase(out, 0.0f);
  ASSERT_EQ(out.size(), 4800u + 2400);
  EXPECT_EQ(std::count(out.begin(), out.begin() + 4800, 0.10f), 4800);
  EXPECT_EQ(std::count(out.begin() + 4800, out.end(), 0.05f), 2400);

  // A long line (half a second), stopped by F2 in its middle: the rest goes at once
  // (but for a last piece the voice may have been writing as the key came).
  r.take({TextMoment::line, 2, std::string(50, 'x')});
  out = heard(r, 4800);
  EXPECT_GT(std::count(out.begin(), out.end(), 0.5f), 0);
  r.toggle(2);
  out = heard(r, 9600);
  EXPECT_LE(std::count(out.begin(), out.end(), 0.5f), 256);
  // It fades over 10 ms, no step bigger than the fade's, and is silent after.
  const auto fading = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.5f; });
  ASSERT_LT(fading + ReadAloud::FADE_SAMPLES, out.end());
  for (auto it = fading; it != fading + ReadAloud::FADE_SAMPLES; ++it)
    EXPECT_LE(std::abs(*it - *(it - 1)), 0.5f / ReadAloud::FADE_SAMPLES * 1.01f);
  EXPECT_TRUE(
      std::all_of(fading + ReadAloud::FADE_SAMPLES, out.end(), [](float s) { return s == 0; }));
  EXPECT_TRUE(r.quiet());
  r.take({TextMoment::line, 3, "while off"});
  EXPECT_EQ(heard(r, 4800)[10], 0.0f) << "a line said while off";

  // F3 while off: the screen, once; what comes after it is not said.
  r.repeat(3);
  r.take({TextMoment::line, 3, "after"});
  out = heard(r, 48000);
  std::erase(out, 0.0f);
  EXPECT_EQ(out.size(), 4800u + 2400 + 480 * 50 + 480 * 9) << "the screen, whole, once";
  EXPECT_FALSE(r.on());

  r.toggle(4);  // on: the window's screen again, from its first line
  out = heard(r, 4800);
  const auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0; });
  ASSERT_NE(first, out.end()) << "nothing said after F2";
  EXPECT_FLOAT_EQ(*first, 0.05f) << "the window's four lines begin with the second";
}

// A kept game playing its keys again: its lines are not said, but the repeat key as
// it goes on says the screen they left.
TEST(ReadAloud, LinesNotHeardOnlyBringTheScreenUpToDate) {
  ReadAloud r({}, true, counting());
  r.take({TextMoment::line, 1, "gone"}, false);
  r.take({TextMoment::window_cleared, 2, ""}, false);
  r.take({TextMoment::line, 3, "12345"}, false);
  std::vector<float> out = heard(r, 2400);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 2400);
  r.repeat(4);
  out = heard(r, 4800);
  std::erase(out, 0.0f);
  EXPECT_EQ(out, std::vector<float>(2400, 0.05f));
}

// No sound device takes the samples: nothing is made, and the voice's thread waits
// for nothing.
TEST(ReadAloud, WithoutASoundDeviceNothingIsSaid) {
  int said = 0;
  ReadAloud r({}, true, [&said](const VoiceSettings&, std::string&) -> std::unique_ptr<Voice> {
    ++said;
    return std::make_unique<CountingVoice>();
  });
  r.heard(false);
  int woken = 0;
  r.on_lines([&woken] { ++woken; });
  r.take({TextMoment::line, 1, "anything"});
  r.repeat(2);
  r.toggle(3);
  r.toggle(4);
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(r.quiet());
  EXPECT_EQ(said, 0) << "a voice was started";
  EXPECT_EQ(woken, 0);
  // A device again: the lines are said, and the device is told of them.
  r.heard(true);
  r.take({TextMoment::line, 5, "12345"});
  EXPECT_EQ(woken, 1);
  std::this_thread::sleep_for(50ms);
  std::vector<float> out = heard(r, 4800);
  std::erase(out, 0.0f);
  EXPECT_EQ(out, std::vector<float>(2400, 0.05f));
}

TEST(ReadAloud, WithoutAVoiceTheSpeakerPlaysAlone) {
  ReadAloud r({}, true, [](const VoiceSettings&, std::string& why) -> std::unique_ptr<Voice> {
    why = "no voice here";
    return nullptr;
  });
  r.take({TextMoment::line, 1, "anything"});
  std::vector<float> out = heard(r, 1024);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  r.take({TextMoment::line, 2, "and more"});
  out.assign(1024, 0.25f);
  r.mix(out);
  EXPECT_EQ(out[500], 0.25f) << "the speaker was changed";
}

}  // namespace
}  // namespace kessamoor
