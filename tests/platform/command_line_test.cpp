// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: usage errors, --help and --version, the data directory, and
// the files a headless run writes.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Binary mode keeps line ends exactly as written, so the comparisons see the real bytes. A file
// that cannot be opened also gives an empty string, so a test that must tell missing from empty
// has to ask fs::exists itself.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the program with a window that only notes that it was asked for.
struct ProgramRun {
  // Starts at a value that no test expects, so a status that was never set cannot pass for a
  // success.
  int status = -1;
  std::string out, err;
  int windows = 0;
  // Empty both when no window was asked for and when one was opened without a data directory;
  // windows tells the two apart.
  fs::path window_data;
  bool window_had_transcript = false;
};

// Runs the program in-process and collects what it did. The views point into args, which is taken
// by value and so outlives the call to run_program. By default no place to look for data is given
// and the window returns a default outcome; a test passes its own window to return dump text or to
// throw.
ProgramRun run(
    std::vector<std::string> args, const DataPlaces& places = {},
    std::function<RunOutcome()> window = [] { return RunOutcome{}; }) {
  ProgramRun r;
  std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  r.status = run_program(views, out, err, places,
                         [&](const Options&, const fs::path& data, const TranscriptSink& sink) {
                           // Counted before window() is called, so a window that throws still
                           // counts as asked for.
                           ++r.windows;
                           r.window_data = data;
                           r.window_had_transcript = static_cast<bool>(sink);
                           // Sent without a line end; the program adds it, so the transcript file
                           // holds "a line\n".
                           if (sink) sink("a line");
                           return window();
                         });
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(CommandLine, UsageErrorsAreOneLineAndStatusTwo) {
  // The bad --max-ticks numbers come with --script, because the option without it is refused for
  // that reason alone, as the plain "10" case shows.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"stray"},
      {"--scale"},
      {"--scale", "0"},
      {"--scale=x3"},
      {"--scale", "99"},
      {"--max-ticks", "-1", "--script", "s"},
      {"--max-ticks=0", "--script", "s"},
      {"--max-ticks", "10"},  // only headless runs have a tick limit
      {"--help=please"},
      {"--fullscreen=yes"},
      {"--data"},
      {"--record", "k.script", "--script", "s"},
      {"--aspect", "square"},
      {"--aspect"},
      {"--dump-audio", "a.wav"},
  };
  for (const auto& args : cases) {
    ProgramRun r = run(args);
    std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.windows, 0) << shown;
    EXPECT_TRUE(r.err.starts_with("kessamoor: ")) << shown << ": " << r.err;
    // Together with the prefix check, exactly one newline means that the whole message is a single
    // line, without a usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
  EXPECT_EQ(run({"--bogus"}).err, "kessamoor: unknown option '--bogus' (see --help)\n");
  EXPECT_EQ(run({"--dump-audio", "a.wav"}).err,
            "kessamoor: --dump-audio works with --script only\n");
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  ProgramRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option :
       {"--data DIR", "--scale N", "--fullscreen", "--script FILE", "--transcript FILE",
        "--dump-state FILE", "--dump-screen FILE", "--max-ticks N", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  ProgramRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("kessamoor ")) << version.out;
  // Neither count can be negative, so a sum of 0 means that neither run asked for a window.
  EXPECT_EQ(version.windows + help.windows, 0);
}

TEST(CommandLine, OptionsTakeValuesBothWays) {
  ParsedCommandLine a =
      parse_command_line({"--scale", "4", "--data=pics", "--fullscreen", "--aspect", "off"});
  // Stops here on a parse error, since the option values below would then mean nothing.
  ASSERT_EQ(a.error, "");
  EXPECT_FALSE(a.options.aspect);
  // The picture's aspect option is on by default, so the false above can only come from "--aspect
  // off".
  EXPECT_TRUE(parse_command_line({}).options.aspect);
  EXPECT_EQ(a.options.scale, 4);
  EXPECT_EQ(a.options.data, fs::path("pics"));
  EXPECT_TRUE(a.options.fullscreen);
  ParsedCommandLine b =
      parse_command_line({"--script=s", "--max-ticks", "500", "--dump-screen", "x.png"});
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(b.options.script, fs::path("s"));
  EXPECT_EQ(b.options.max_ticks, 500u);
  EXPECT_EQ(b.options.dump_screen, fs::path("x.png"));
}

// Each step adds a place that wins over those before it, so the order of the steps matters. The
// data directory beside the program and the installed one count by merely existing, while the
// current directory and the share directory need PATHS.BPK, of which an empty one is enough.
TEST(CommandLine, DataDirectoryIsLookedForInOrder) {
  TempDir cwd, exe, install;
  DataPlaces places{cwd.path(), exe.path(), install.path()};
  // Nothing beside the program: the installed data.
  EXPECT_EQ(find_data_dir({}, places), install.path());
  fs::create_directory(exe / "data");
  EXPECT_EQ(find_data_dir({}, places), exe / "data");
  // The current directory only counts when it holds the pictures.
  cwd.write("PATHS.BPK", "");
  EXPECT_EQ(find_data_dir({}, places), cwd.path());
  // A directory named by the user wins over all places and comes back as given, though nothing
  // here creates it; whether it can be read is checked later, by the run.
  Options given;
  given.data = "elsewhere";
  EXPECT_EQ(find_data_dir(given, places), fs::path("elsewhere"));
  // An installed program: share/kessamoor under its own prefix comes first.
  TempDir prefix;
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "kessamoor");
  // The share directory exists but is still empty, so the search passes on to the installed data.
  // The current directory is now cwd / "no", because cwd itself holds PATHS.BPK by this point and
  // would win.
  EXPECT_EQ(find_data_dir({}, {cwd / "no", prefix / "bin", install.path()}), install.path());
  prefix.write("share/kessamoor/PATHS.BPK", "");
  EXPECT_EQ(find_data_dir({}, {cwd / "no", prefix / "bin", install.path()}),
            prefix / "share" / "kessamoor");
  // None at all: the game runs without pictures.
  EXPECT_EQ(find_data_dir({}, {cwd / "no", exe / "no", install / "no"}), fs::path());
}

TEST(CommandLine, UnreadableDataDirectoryIsNamed) {
  TempDir d;
  ProgramRun r = run({"--data", (d / "missing").string()});
  // Status 1 rather than 2: the command line was well formed, but the run could not start.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.windows, 0);
  EXPECT_TRUE(
      r.err.starts_with("kessamoor: cannot read the data directory " + (d / "missing").string()))
      << r.err;
}

TEST(CommandLine, WindowGetsTheDataDirectoryAndTheTranscript) {
  TempDir d;
  ProgramRun r =
      run({"--transcript", (d / "t.txt").string(), "--dump-state", (d / "s.txt").string()},
          {d.path(), d.path(), d / "installed"}, [] {
            // The second member is the state text, which ends up in the --dump-state file
            // unchanged.
            return RunOutcome{0, "level=2\n", {}};
          });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.windows, 1);
  // None of the three places holds data, and the window is opened all the same, with an empty
  // path.
  EXPECT_EQ(r.window_data, fs::path());
  EXPECT_TRUE(r.window_had_transcript);
  EXPECT_EQ(read_text(d / "t.txt"), "a line\n");
  EXPECT_EQ(read_text(d / "s.txt"), "level=2\n");
}

TEST(CommandLine, NoWindowIsStatusOneWithTheReason) {
  // The exception passes through the window callback into run_program, which turns it into status
  // 1 and one line with the program's name in front.
  ProgramRun r = run({}, {}, []() -> RunOutcome {
    throw StartupError("cannot open a window: no display (use --script for a headless run)");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "kessamoor: cannot open a window: no display (use --script for a headless run)\n");
}

TEST(CommandLine, ScriptErrorsNameTheFileAndLine) {
  TempDir d;
  fs::path bad = d.write("bad.script", "keys y\n# fine so far\nwalk north\n");
  ProgramRun r = run({"--script", bad.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kessamoor: " + bad.string() + ":3: unknown command 'walk'\n");
  ProgramRun missing = run({"--script", (d / "none.script").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "kessamoor: " + (d / "none.script").string() + ": cannot read the script\n");
  EXPECT_EQ(r.windows + missing.windows, 0);
}

TEST(CommandLine, HeadlessRunWritesItsFiles) {
  TempDir d;
  fs::path script = d.write("s.script", "wait 3\n");
  ProgramRun r =
      run({"--script", script.string(), "--transcript", (d / "t.txt").string(), "--dump-state",
           (d / "state.txt").string(), "--dump-screen", (d / "screen.bin").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.windows, 0);
  // Only existence is checked, as the text that the game shows is not this test's concern.
  EXPECT_TRUE(fs::exists(d / "t.txt"));
  EXPECT_NE(read_text(d / "state.txt").find("rand_seed="), std::string::npos);
  EXPECT_EQ(fs::file_size(d / "screen.bin"), 16384u);
}

TEST(CommandLine, MaxTicksEndsWithStatusThree) {
  TempDir d;
  // The wait is far longer than the limit of 50 ticks, so the limit must be what ends the run; a
  // script that plays to its end gives 0 instead.
  fs::path script = d.write("s.script", "wait 100000\n");
  ProgramRun r = run({"--script", script.string(), "--max-ticks", "50"});
  EXPECT_EQ(r.status, 3) << r.err;
}

TEST(CommandLine, UnwritableOutputIsStatusOne) {
  TempDir d;
  // An empty script has nothing to play, which leaves the dump into a directory that does not
  // exist as the only thing to fail.
  fs::path script = d.write("s.script", "");
  ProgramRun r =
      run({"--script", script.string(), "--dump-state", (d / "no" / "such" / "dir").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("kessamoor: cannot write ")) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace kessamoor
