// SPDX-License-Identifier: GPL-3.0-or-later
// --read-aloud with --dump-audio: the voice in the sound file, each line from the tick
// it appeared, the same bytes every run, and nothing changed before the first line.
// The program runs as a process of its own each time: espeak-ng keeps some state
// from line to line, so only a fresh process says a run the same way again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "support/audio_analysis.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// Past the title and the hints to the first question, answered, then the next.
constexpr const char* SCRIPT = "space\nspace\nspace\nkeys n\nwait 40\n";

struct AudioRun {
  int status = -1;
  std::string err;
  std::vector<int16_t> samples;
};

using testing::read_text;

AudioRun play(const testing::TempDir& dir, const std::string& name, std::vector<std::string> extra,
              const std::vector<std::string>& env = {}) {
  const fs::path script = dir.write("run.script", SCRIPT);
  const fs::path wav = dir / (name + ".wav"), err = dir / (name + ".err");
  std::string command = std::string(KESSAMOOR_BINARY_DIR) + "/kessamoor --script " +
                        script.string() + " --dump-audio " + wav.string();
  for (const std::string& e : extra) command += " " + e;
  AudioRun r;
  r.status = testing::run_to_end({"sh", "-c", command + " 2>" + err.string()},
                                 testing::environment_with(env));
  r.err = read_text(err);
  const std::string bytes = read_text(wav);
  r.samples =
      testing::parse_wav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
          .samples;
  return r;
}

// The sample at which the first line the voice can say appears.
int64_t first_line_sample() {
  const HarnessResult h = run_headless(SCRIPT, "run.script", {KESSAMOOR_DATA_DIR, 0, true});
  for (const TextMoment& m : h.text)
    if (m.kind == TextMoment::line && !m.text.empty())
      return static_cast<int64_t>(std::floor(tick_to_sample(m.tick)));
  return -1;
}

TEST(ReadAloudAudio, TheVoiceSpeaksFromTheFirstLineTheSameEveryRun) {
  testing::TempDir dir;
  const AudioRun plain = play(dir, "plain", {});
  const AudioRun voice = play(dir, "voice", {"--read-aloud"});
  const AudioRun again = play(dir, "again", {"--read-aloud"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(voice.status, 0) << voice.err;
  EXPECT_EQ(voice.err, "");
  EXPECT_TRUE(voice.samples == again.samples) << "the same script gave other samples";

  const int64_t first = first_line_sample();
  ASSERT_GT(first, 0);
  ASSERT_GT(voice.samples.size(), plain.samples.size()) << "the last line is heard to its end";
  // Before the first line the file is the speaker's alone, sample for sample.
  EXPECT_TRUE(
      std::equal(plain.samples.begin(), plain.samples.begin() + first, voice.samples.begin()));

  // From the first line on, the voice: its band, half a second at a time.
  std::vector<double> voice_only;
  for (size_t i = 0; i < voice.samples.size(); ++i)
    voice_only.push_back(voice.samples[i] - (i < plain.samples.size() ? plain.samples[i] : 0));
  constexpr int64_t half_second = 24000;
  for (int64_t at = first; at < first + 3 * half_second; at += half_second) {
    const auto window =
        std::span<const double>(voice_only).subspan(static_cast<size_t>(at), half_second / 2);
    EXPECT_GT(testing::band_rms(window, 300, 3400, 48000), 100.0)
        << "no speech " << static_cast<double>(at - first) / 48000 << " s after the first line";
  }
  const auto before = std::span<const double>(voice_only)
                          .subspan(static_cast<size_t>(first - half_second / 4), half_second / 4);
  EXPECT_EQ(testing::band_rms(before, 300, 3400, 48000), 0.0);

  // Voice and speaker together stay inside full scale.
  const auto loudest =
      *std::max_element(voice.samples.begin(), voice.samples.end(),
                        [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_LT(std::abs(loudest), 32767);
}

TEST(ReadAloudAudio, WithoutEspeakDataOneLineAndTheSpeakerAlone) {
  testing::TempDir dir;
  const fs::path empty = dir / "no-data";
  fs::create_directory(empty);
  const AudioRun plain = play(dir, "plain", {});
  const AudioRun r = play(dir, "voice", {"--read-aloud"}, {"ESPEAK_DATA_PATH=" + empty.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("kessamoor: no voice to read aloud: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(r.samples == plain.samples);
}

}  // namespace
}  // namespace kessamoor
