// SPDX-License-Identifier: GPL-3.0-or-later
// The table of backends as the command line reads it, and the null backend: the
// game with no output and no keys, which plays exactly as a headless run that types
// nothing.
#include "app/backends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

using testing::read_text;
using testing::run;

// Only the parser and the choice of row are tested here; no game is started. With no arguments the
// window is chosen, and --script alone is enough to choose headless. The option's value may follow
// as its own argument or after an equals sign.
TEST(Backends, EachNameChoosesItsRowAndTheDefaultsStand) {
  struct Case {
    std::vector<std::string> args;
    std::string_view backend;
  };
  const Case cases[] = {
      {{}, "window"},
      {{"--script", "s"}, "headless"},
      {{"--backend", "null"}, "null"},
      {{"--backend=window"}, "window"},
      {{"--backend", "headless", "--script", "s"}, "headless"},
  };
  for (const Case& c : cases) {
    // The views borrow their characters from c.args, which outlives everything parsed from them in
    // this pass.
    const std::vector<std::string_view> views(c.args.begin(), c.args.end());
    const ParsedCommandLine cl = parse_command_line(views);
    EXPECT_EQ(cl.error, "") << c.backend;
    EXPECT_EQ(chosen_backend(cl.options).name, c.backend);
  }
}

// Each case goes through a whole program run, so the exit status and the printed text are tested
// along with the parsing.
TEST(Backends, OptionsThatDoNotSuitTheBackendAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"--backend", "tty"}, "--backend needs one of window, headless, null, page, not 'tty'"},
      {{"--backend", "page"}, "--backend page: the page is a program of its own: ./play --web"},
      {{"--backend", "null", "--script", "s"}, "--backend null plays no --script"},
      {{"--backend", "window", "--script", "s"}, "--backend window plays no --script"},
      {{"--backend", "headless"}, "--backend headless needs --script FILE"},
      {{"--backend", "null", "--record", "k"},
       "--record records a game in the window, not a --backend null run"},
      {{"--backend", "null", "--new"},
       "--new starts a new game in the window, not a --backend null run"},
      {{"--backend", "window", "--max-ticks", "9"}, "--max-ticks works with --script only"},
      // Without --backend the messages are those of a --script run, as they were.
      {{"--script", "s", "--new"}, "--new starts a new game in the window, not a --script run"},
  };
  for (const Case& c : cases) {
    const testing::ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.said;
    // The refusal has to come before a window is opened.
    EXPECT_EQ(r.windows, 0) << c.said;
    // The whole error output is compared, so a second message or a missing newline fails too.
    EXPECT_EQ(r.err, "kessamoor: " + c.said + "\n");
  }
}

TEST(Backends, EveryRowThatRunsHereHasARunnerAndEveryOtherSaysHowToBuildIt) {
  for (const BackendRow& row : backend_table()) {
    // Addresses are compared, so the lookup must return the table's own row, not a copy; two rows
    // of one name could not both pass.
    EXPECT_EQ(find_backend(row.name), &row);
    // The two tests must differ: a row has either a runner or a built_apart text. With neither,
    // both are true and the row fails; with both, both are false and it fails as well.
    EXPECT_NE(row.run == nullptr, row.built_apart.empty()) << row.name;
  }
}

TEST(NullBackend, PlaysAsAHeadlessRunThatTypesNothing) {
  testing::TempDir dir;
  // The comparison needs the headless run to reach the tick limit before x is typed, so a higher
  // limit may need a longer wait.
  const auto script = dir.write("wait.script", "wait 900000\nkeys x\n");
  // The expected "ticks: 150000" below repeats this number and must change with it.
  const std::string ticks = "150000";
  const auto outputs = [&](const std::string& name) {
    // Both runs get the same options; only the file names differ, so neither run overwrites the
    // other's dumps.
    return std::vector<std::string>{"--max-ticks",   ticks,
                                    "--dump-state",  (dir / (name + ".state")).string(),
                                    "--dump-screen", (dir / (name + ".screen")).string(),
                                    "--transcript",  (dir / (name + ".text")).string(),
                                    "--stats"};
  };
  std::vector<std::string> null_args{"--backend", "null"},
      headless_args{"--script", script.string()};
  for (const auto& a : outputs("null")) null_args.push_back(a);
  for (const auto& a : outputs("headless")) headless_args.push_back(a);
  const testing::ProgramRun n = run(null_args), h = run(headless_args);
  // A run ended by --max-ticks exits with 3. These are assertions because the files read below
  // depend on both runs having got that far.
  ASSERT_EQ(n.status, 3) << n.err;
  ASSERT_EQ(h.status, 3) << h.err;
  EXPECT_EQ(n.windows, 0);
  EXPECT_TRUE(n.out.starts_with("ticks: 150000\n")) << n.out;
  for (const char* ext : {".state", ".screen", ".text"})
    EXPECT_EQ(read_text(dir / ("null" + std::string(ext))),
              read_text(dir / ("headless" + std::string(ext))))
        << ext;
  // Two empty dumps would also compare equal; the exact size rules that out for the screen.
  EXPECT_EQ(read_text(dir / "null.screen").size(), 16384u);
}

}  // namespace
}  // namespace kessamoor
