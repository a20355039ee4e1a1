// SPDX-License-Identifier: GPL-3.0-or-later
// --dump-audio: a headless run's speaker, rendered on the virtual clock into a WAV file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/audio_analysis.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// Runs the program on a small script and examines the sound file it leaves behind. Both tests go
// through run_script, which returns the exit status, error text and WAV bytes together. One
// compares two runs byte for byte, then looks for the tune's notes in the first; the other forces
// the write to fail.
struct ScriptRun {
  int status = -1;
  std::string err;
  std::vector<uint8_t> wav;
};

ScriptRun run_script(const testing::TempDir& dir, const std::string& script,
                     const std::string& wav) {
  const fs::path script_file = dir.write("run.script", script);
  const std::string out = (dir / wav).string();
  const testing::ProgramRun run =
      testing::run({"--script", script_file.string(), "--dump-audio", out});
  EXPECT_EQ(run.windows, 0) << "a headless run opened a window";
  ScriptRun r;
  r.status = run.status;
  r.err = run.err;
  // If the program wrote no file, this stream fails to open and wav stays empty.
  std::ifstream in(out, std::ios::binary);
  r.wav.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

TEST(DumpAudio, AHeadlessRunWritesTheTitleTuneTheSameEveryTime) {
  testing::TempDir dir;
  // No keys: the run ends at the first key the game waits for, after the title tune.
  const ScriptRun first = run_script(dir, "", "first.wav");
  // Reuses run.script, which is fine because the first run has ended and its bytes are already in
  // memory.
  const ScriptRun again = run_script(dir, "# the same, again\n", "again.wav");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_FALSE(first.wav.empty());
  EXPECT_TRUE(first.wav == again.wav) << "the same script gave other bytes";

  const testing::Wav wav = testing::parse_wav(first.wav);
  ASSERT_EQ(wav.rate, 48000u);
  const auto notes = testing::heard_notes(
      testing::rising_crossings(std::span<const int16_t>(wav.samples)), wav.rate);
  testing::expect_start_tune(notes, wav.rate);
}

TEST(DumpAudio, AFileThatCannotBeWrittenIsAFailure) {
  testing::TempDir dir;
  // Nothing here creates no-such-dir, so the output file cannot be opened.
  const ScriptRun r = run_script(dir, "", "no-such-dir/out.wav");
  EXPECT_EQ(r.status, 1);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix
  // alone.
  EXPECT_EQ(r.err.rfind("kessamoor: cannot write ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace kessamoor
