// SPDX-License-Identifier: GPL-3.0-or-later
// --read-aloud with --dump-audio: the voice in the sound file, each line from the tick
// it appeared, the same bytes every run, and nothing changed before the first line.
// The program runs as a process of its own each time: espeak-ng keeps some state
// from line to line, so only a fresh process says a run the same way again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "platform/host/os/module.h"
#include "platform/host/speech/pronunciation.h"
#include "platform/host/speech/voice.h"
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
              const std::vector<std::string>& env = {}, const char* script_text = SCRIPT) {
  const fs::path script = dir.write("run.script", script_text);
  const fs::path wav = dir / (name + ".wav"), err = dir / (name + ".err");
  std::vector<std::string> args{testing::PROGRAM.string(), "--script", script.string(),
                                "--dump-audio", wav.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  AudioRun r;
  r.status = testing::run_to_end(args, testing::environment_with(env), "/dev/null",
                                 std::chrono::seconds(20), err);
  r.err = read_text(err);
  const std::string bytes = read_text(wav);
  r.samples =
      testing::parse_wav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
          .samples;
  return r;
}

// The sample at which the first line the voice can say appears.
int64_t first_line_sample() {
  const HarnessResult h = run_headless(SCRIPT, "run.script", {KESSAMOOR_DATA_DIR, 0, true, ""});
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

// espeak-ng's voice for each of the game's languages reads its text.
TEST(ReadAloudAudio, EachLanguageIsReadByItsOwnVoice) {
  testing::TempDir dir;
  const AudioRun plain = play(dir, "plain", {});
  for (const std::string language : {"fr", "es", "de"}) {
    const AudioRun voice = play(dir, language, {"--read-aloud", "--language", language});
    ASSERT_EQ(voice.status, 0) << voice.err;
    EXPECT_EQ(voice.err, "") << language;
    EXPECT_GT(voice.samples.size(), plain.samples.size()) << language << ": no voice heard";
  }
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

// A patient player: each page shown long enough to read, a pause after every answer
// and command; a wrong key at a question, the word typed twice, a question asked twice.
constexpr const char* PATIENT = R"(space
wait 400
space
wait 700
space
keys n
keys x
keys y
wait 60
keys 1
wait 80
keys l
wait 200
keys u
wait 60
keys be
enter
wait 80
keys u
wait 60
keys apple
enter
wait 100
keys s
wait 200
)";

// The voice as the test hears it: espeak-ng from the program's own module, started
// once a process.
Voice* test_voice() {
  static std::unique_ptr<Voice> voice = [] {
    std::string why;
    const auto* entry = static_cast<const VoiceEntry*>(
        module_entry_in(KESSAMOOR_BINARY_DIR, VOICE_MODULE, "kessamoor_voice_entry", why));
    return entry != nullptr ? (*entry)({}, why) : std::unique_ptr<Voice>();
  }();
  return voice.get();
}

std::vector<float> rendering(std::string_view line) {
  std::vector<float> out;
  test_voice()->say(line, [&out](std::span<const float> s) {
    out.insert(out.end(), s.begin(), s.end());
    return true;
  });
  return out;
}

// Loudness every 10 ms: espeak-ng's pitch wavers a little differently each time it
// says a line, so two renderings agree in their envelope, not sample for sample.
constexpr std::size_t FRAME = 480;
template <class T>
std::vector<double> envelope(std::span<const T> s, double scale) {
  std::vector<double> out;
  for (std::size_t at = 0; at + FRAME <= s.size(); at += FRAME) {
    double sum = 0;
    for (std::size_t i = at; i < at + FRAME; ++i) sum += (s[i] * scale) * (s[i] * scale);
    out.push_back(std::sqrt(sum / FRAME));
  }
  return out;
}

double correlation(std::span<const double> a, std::span<const double> b) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double rms(std::span<const double> s) {
  double sum = 0;
  for (double v : s) sum += v * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

struct Heard {
  int64_t start = -1;
  double match = 0;
};

// Where the line's own rendering best matches the voice, within 0.25 s of where it
// should start: at its tick, or when the line before it is done. `energy` holds the
// running sum of the voice's squares.
Heard find_line(std::span<const double> energy, const std::vector<float>& own, int64_t expected) {
  const std::vector<double> own_env = envelope(std::span<const float>(own), 32767.0);
  const auto frames = static_cast<int64_t>(own_env.size());
  Heard best;
  for (int64_t at = std::max<int64_t>(0, expected - 12000); at <= expected + 12000; at += 48) {
    if (at + frames * static_cast<int64_t>(FRAME) >= static_cast<int64_t>(energy.size())) break;
    std::vector<double> env;
    for (int64_t k = 0; k < frames; ++k) {
      const auto from = static_cast<std::size_t>(at + k * static_cast<int64_t>(FRAME));
      env.push_back(std::sqrt(std::max(0.0, energy[from + FRAME] - energy[from]) / FRAME));
    }
    if (const double c = correlation(env, own_env); c > best.match) best = {at, c};
  }
  return best;
}

// Every line a patient player is shown is said, in order: the pages, the questions,
// the word typed, a question asked again; only the question shown again after the
// wrong key, while its first showing still waits, is said once. Each line is found
// in the sound file by its own rendering, one after the other, with nothing said
// between them.
TEST(ReadAloudAudio, EveryLineShownIsSaidInOrder) {
  if (test_voice() == nullptr) GTEST_SKIP() << "no voice module or espeak-ng data";
  testing::TempDir dir;
  const AudioRun plain = play(dir, "plain", {}, {}, PATIENT);
  const AudioRun voiced = play(dir, "voiced", {"--read-aloud"}, {}, PATIENT);
  const AudioRun again = play(dir, "again", {"--read-aloud"}, {}, PATIENT);
  ASSERT_EQ(voiced.status, 0) << voiced.err;
  EXPECT_TRUE(voiced.samples == again.samples) << "the same script gave other samples";
  std::vector<double> voice, energy{0};
  for (size_t i = 0; i < voiced.samples.size(); ++i) {
    voice.push_back(voiced.samples[i] - (i < plain.samples.size() ? plain.samples[i] : 0));
    energy.push_back(energy.back() + voice.back() * voice.back());
  }

  // The lines as shown, with the tick each came at; said as spoken_form says them.
  const HarnessResult h = run_headless(PATIENT, "run.script", {KESSAMOOR_DATA_DIR, 0, true});
  struct Line {
    std::string said;
    uint32_t tick;
  };
  std::vector<Line> lines;
  int ready = 0;
  for (auto it = h.text.begin(); it != h.text.end(); ++it) {
    const TextMoment& m = *it;
    if (m.kind != TextMoment::line || m.text.empty()) continue;
    // A line the window loses in the same tick is never on the screen to be read; the
    // word typed was there as it was typed.
    const auto cleared = std::find_if(
        it, h.text.end(), [](const TextMoment& c) { return c.kind == TextMoment::window_cleared; });
    if (!m.text.starts_with("@") && !m.text.starts_with("> ") && cleared != h.text.end() &&
        cleared->tick == m.tick)
      continue;
    std::string text = m.text;
    if (text.starts_with("@")) text = text.substr(text.find(' ') + 1);
    if (text.starts_with("> ")) text = text.substr(2);
    if (text == "Nirra needs your help.  Are you ready?" && ++ready == 2) continue;
    lines.push_back({spoken_form(text), m.tick});
  }
  ASSERT_EQ(ready, 2) << "the script's wrong key did not bring the question back";
  ASSERT_GT(lines.size(), 40u);

  int64_t free_at = 0;  // where the line before ends
  for (const Line& line : lines) {
    const std::vector<float> own = rendering(line.said);
    const auto appears = static_cast<int64_t>(std::floor(tick_to_sample(line.tick)));
    const int64_t expected = std::max(free_at, appears);
    const Heard heard = find_line(energy, own, expected);
    ASSERT_GT(heard.match, 0.9) << "\"" << line.said << "\" is not heard near "
                                << static_cast<double>(expected) / 48000 << " s";
    // Between the line before and this one, silence.
    if (heard.start > free_at + 4800) {
      const auto gap = std::span<const double>(voice).subspan(
          static_cast<size_t>(free_at + 2400), static_cast<size_t>(heard.start - free_at - 4800));
      EXPECT_LT(rms(gap), 20.0) << "something said before \"" << line.said << "\"";
    }
    free_at = heard.start + static_cast<int64_t>(own.size());
  }
  // And nothing after the last.
  ASSERT_LE(free_at, static_cast<int64_t>(voice.size()));
  const auto rest = std::span<const double>(voice).subspan(static_cast<size_t>(free_at));
  EXPECT_LT(rms(rest), 20.0) << "something said after the last line";
}

}  // namespace
}  // namespace kessamoor
