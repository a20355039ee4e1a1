// SPDX-License-Identifier: GPL-3.0-or-later
// tools/rerecord-scenario on a scenario of its own whose expectations a change of
// the game has left behind: what it writes again, what it keeps, and what it leaves
// to be written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/shell_run.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

using Rerecorded = testing::ShellRun;

// The build directory is the parent of the data directory, and the scenarios directory is the
// caller's own, so the tool rewrites files there and not the ones in the source tree.
Rerecorded rerecord(const fs::path& scenarios, const std::string& name) {
  return testing::run_shell(std::string(KESSAMOOR_SOURCE_DIR) +
                            "/tools/rerecord-scenario --build " +
                            fs::path(KESSAMOOR_DATA_DIR).parent_path().string() + " --scenarios " +
                            scenarios.string() + " " + name);
}

// The tests borrow just the script from the source tree and write their own expectations beside
// the copy, under the same base name, which is how the tool pairs the two.
const fs::path WALK_UP =
    fs::path(KESSAMOOR_SOURCE_DIR) / "tests" / "scenarios" / "flow_walk_up.script";

TEST(RerecordScenario, WritesTheRunsValuesAgainAndKeepsTheRest) {
  testing::TempDir dir;
  fs::copy_file(WALK_UP, dir / "walk.script");
  // Three lines are out of date: the destination and both state values. The comment, the first
  // line and the "!|" line still hold for the run and must come back unchanged, in the same order.
  dir.write("walk.expect",
            "# Walking up from the Paths.\n"
            "| Nirra is leaving the Paths and\n"
            "|= is going to the Meadow.\n"
            "!| Nirra is leaving the Fishing Creek and\n"
            "state visit_count=7\n"
            "state rand_seed=1\n");
  const Rerecorded r = rerecord(dir.path(), "walk");
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_EQ(testing::read_text(dir / "walk.expect"),
            "# Walking up from the Paths.\n"
            "| Nirra is leaving the Paths and\n"
            "|= is going to the Fishing Creek.\n"
            "!| Nirra is leaving the Fishing Creek and\n"
            "state visit_count=2\n"
            "state rand_seed=8734\n");
  // The change is shown as a removed line directly followed by its replacement.
  EXPECT_NE(r.said.find("-|= is going to the Meadow.\n+|= is going to the Fishing Creek.\n"),
            std::string::npos)
      << r.said;
  // Recorded again, it stays as it is and nothing is shown.
  const Rerecorded again = rerecord(dir.path(), "walk");
  EXPECT_EQ(again.status, 0);
  // Silence proves that the first pass reached a stable result: the values written agree with what
  // a second run of the same script gives.
  EXPECT_EQ(again.said, "");
}

TEST(RerecordScenario, NamesWhatItCannotGuess) {
  testing::TempDir dir;
  fs::copy_file(WALK_UP, dir / "walk.script");
  const std::string expect =
      "| Nirra is going to the Paths.\n"
      "| A line the game no longer shows\n"
      "|= nor this one after it\n"
      "state no_such_name=1\n";
  dir.write("walk.expect", expect);
  const Rerecorded r = rerecord(dir.path(), "walk");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.said.find("line 2 '| A line the game no longer shows': write it by hand"),
            std::string::npos)
      << r.said;
  EXPECT_NE(r.said.find("line 3 '|= nor this one after it': it follows a line not found"),
            std::string::npos)
      << r.said;
  EXPECT_NE(r.said.find("line 4 'state no_such_name=1': no such name in the state dump"),
            std::string::npos)
      << r.said;
  // The file must be left exactly as it was when some lines cannot be settled, so that the numbers
  // in the messages still fit it.
  EXPECT_EQ(testing::read_text(dir / "walk.expect"), expect);
  // An unknown scenario has to fail as well, though the exact status is left open.
  EXPECT_NE(rerecord(dir.path(), "no_such_scenario").status, 0);
}

}  // namespace
}  // namespace kessamoor
