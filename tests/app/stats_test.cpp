// SPDX-License-Identifier: GPL-3.0-or-later
// --stats: which frame a key press is counted as shown by, and the figures each
// kind of run prints at exit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/harness.h"
#include "platform/sdl/present_stats.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

using namespace std::chrono_literals;
using Clock = PresentStats::Clock;

TEST(PresentStats, AKeyIsShownByTheFirstFrameOfALaterPass) {
  const Clock::time_point t0{};
  PresentStats s;
  s.pass_started(t0);
  s.key_pressed(t0 + 1ms, true);  // comes while this pass waits
  s.presented(t0 + 2ms);          // drawn before the game had the key: not its frame
  s.pass_started(t0 + 3ms);
  s.key_pressed(t0 + 4ms, false);
  s.presented(t0 + 9ms);  // the walk key's frame, 8 ms after it; the other key waits
  s.pass_started(t0 + 10ms);
  s.presented(t0 + 14ms);  // 10 ms after the second key
  s.presented(t0 + 20ms);  // nothing left to show
  EXPECT_EQ(s.report(),
            "frames presented: 4\n"
            "key to present: 2 keys, median 9.0 ms, worst 10.0 ms\n"
            "walk key to present: 1 keys, median 8.0 ms, worst 8.0 ms\n"
            "first frame: 0.0 ms after start\n"
            "peak resident memory at the first frame: 0.0 MB\n");
}

TEST(PresentStats, WithoutKeysOnlyFramesAndTheFirstFrame) {
  PresentStats s;
  s.first_frame_after(42.5, 15.3);
  s.presented(Clock::time_point{});
  EXPECT_EQ(s.report(),
            "frames presented: 1\nfirst frame: 42.5 ms after start\n"
            "peak resident memory at the first frame: 15.3 MB\n");
}

// A run whose window, when asked for, counted what window_stats says.
testing::ProgramRun run(const std::vector<std::string>& args,
                        const std::string& window_stats = {}) {
  return testing::run(args, testing::BUILT_PICTURES, [&] {
    RunOutcome r;
    r.stats = window_stats;
    return r;
  });
}

TEST(StatsOption, AHeadlessRunPrintsItsTicksAndPeakMemory) {
  testing::TempDir d;
  const std::string script = "wait 40\nspace\n";
  const auto file = d.write("s.script", script);
  const uint32_t ticks = run_headless(script, "s.script", {}).ticks;
  const testing::ProgramRun r = run({"--script", file.string(), "--stats"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("ticks: " + std::to_string(ticks) + "\n")) << r.out;
  EXPECT_NE(r.out.find("\npeak resident memory: "), std::string::npos) << r.out;
  EXPECT_EQ(run({"--script", file.string()}).out, "");
}

TEST(StatsOption, AWindowRunPrintsWhatTheWindowCountedAndPeakMemory) {
  const testing::ProgramRun r = run({"--stats"}, "frames presented: 7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("frames presented: 7\npeak resident memory: ")) << r.out;
  EXPECT_EQ(run({"--stats=yes"}).status, 2);
}

}  // namespace
}  // namespace kessamoor
