// --stats: the figures each kind of run prints at exit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/headless/harness.h"
#include "platform/temp_dir.h"

namespace kessamoor {
namespace {

// Runs the whole command line in-process through run(), with a stub in place of the window, and
// compares the exit status and standard output with the expected figures.
struct Output {
  int status;
  std::string out;
};

// The views borrow the strings in args, which outlive the call. Error text is captured but
// dropped, so a test sees only the status and standard output.
Output run(const std::vector<std::string>& args, const std::string& window_stats = {}) {
  std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  // The callback takes whatever arguments it is passed, ignores them and hands back window_stats
  // as the outcome's figures, so no window opens.
  const int status = run_program(views, out, err, {}, [&](auto&&...) {
    RunOutcome r;
    r.stats = window_stats;
    return r;
  });
  return {status, out.str()};
}

TEST(StatsOption, AHeadlessRunPrintsItsTicksAndPeakMemory) {
  testing::TempDir d;
  const std::string script = "wait 40\nspace\n";
  const auto file = d.write("s.script", script);
  // The expected count comes from playing the same script directly, so no tick number is fixed
  // here.
  const uint32_t ticks = run_headless(script, "s.script", {}).ticks;
  const Output r = run({"--script", file.string(), "--stats"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("ticks: " + std::to_string(ticks) + "\n")) << r.out;
  EXPECT_NE(r.out.find("\npeak resident memory: "), std::string::npos) << r.out;
  EXPECT_EQ(run({"--script", file.string()}).out, "");
}

TEST(StatsOption, AWindowRunPrintsWhatTheWindowCountedAndPeakMemory) {
  const Output r = run({"--stats"}, "frames presented: 7\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("frames presented: 7\npeak resident memory: ")) << r.out;
  // The option takes no value: one given with = ends in status 2.
  EXPECT_EQ(run({"--stats=yes"}).status, 2);
}

}  // namespace
}  // namespace kessamoor
