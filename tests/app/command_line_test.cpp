// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: usage errors, --help and --version, the data directory, and
// the files a headless run writes.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "platform/host/files/script_file.h"
#include "support/program_run.h"
#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::read_text;

using testing::BUILT_PICTURES;
using testing::ProgramRun;
using testing::run;

// Each command line goes through the whole program, not just the parser, so the exit status and
// both output streams are checked too. Status 2 means the command itself is at fault; the tests
// below expect 1 for missing pictures or unwritable outputs and 3 for a run cut off by its tick
// limit.
TEST(CommandLine, UsageErrorsAreOneLineAndStatusTwo) {
  // The bad --max-ticks values come with "--script s", so the number is the only thing wrong with
  // them. Other rows are well formed and refused for their combination: --max-ticks 10 and
  // --dump-audio lack a script, and --record may not go with one.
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
      {"-x"},
      {"--", "stray"},
      {"--verbose=yes"},
      {"--voice-rate", "79"},
      {"--voice-rate=451"},
      {"--voice-rate", "slow"},
      {"--voice-pitch", "100"},
      {"--voice-pitch=-1"},
      {"--read-aloud=yes"},
      {"--script="},
      {"--transcript=", "--script", "s"},
  };
  for (const auto& args : cases) {
    ProgramRun r = run(args);
    // Names the failing row by its first two words at most; the size check keeps a row of one word
    // from reading args[1].
    std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(r.status, 2) << shown;
    // The refusal has to come before any window is opened.
    EXPECT_EQ(r.windows, 0) << shown;
    EXPECT_TRUE(r.err.starts_with("kessamoor: ")) << shown << ": " << r.err;
    // Together with the prefix check above, exactly one newline means one message and no usage
    // text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
  // The loop checks only the shape of the messages, so two of them are compared word for word
  // here.
  EXPECT_EQ(run({"--dump-audio", "a.wav"}).err,
            "kessamoor: --dump-audio works with --script only\n");
  EXPECT_EQ(run({"--script="}).err, "kessamoor: --script needs a value\n");
}

TEST(CommandLine, AMistypedOptionNamesTheNearestGoodOne) {
  // err leaves out the "kessamoor: " prefix and the newline, which the loop adds. For
  // --dump_state=s the value is cut off before the name is quoted and matched. --bogus is near no
  // option, so it gets the pointer to --help instead of a suggestion.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--scael", "3"}, "unknown option '--scael'; did you mean '--scale'?"},
      {{"--full"}, "unknown option '--full'; did you mean '--fullscreen'?"},
      {{"-help"}, "unknown option '-help'; did you mean '--help'?"},
      {{"--dump_state=s"}, "unknown option '--dump_state'; did you mean '--dump-state'?"},
      {{"--verbsoe"}, "unknown option '--verbsoe'; did you mean '--verbose'?"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"stray"}, "unexpected argument 'stray' (see --help)"},
      // After -- nothing is an option, so there is nothing to correct.
      {{"--", "--help"}, "unexpected argument '--help' (see --help)"},
  };
  for (const auto& c : cases) {
    ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    // Compared in full, so a suggestion takes the place of "(see --help)" and never stands beside
    // it.
    EXPECT_EQ(r.err, "kessamoor: " + c.err + "\n");
  }
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  // A closing -- with nothing behind it is no error, and the options before it keep their values.
  ParsedCommandLine after = parse_command_line({"--scale", "2", "--"});
  EXPECT_EQ(after.error, "");
  EXPECT_EQ(after.options.scale, 2);
  // A value that looks like an option is still the value.
  ParsedCommandLine value = parse_command_line({"--data", "--", "--script", "-V"});
  EXPECT_EQ(value.error, "");
  // The "--" is used up as the value of --data and so does not end the options; if it did,
  // --script would be refused as an unexpected argument.
  EXPECT_EQ(value.options.data, fs::path("--"));
  // In the same way -V is the script's name here and does not ask for the version.
  EXPECT_EQ(value.options.script, fs::path("-V"));
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputLongOrShort) {
  for (const char* asked : {"--help", "-h"}) {
    ProgramRun help = run({asked});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: kessamoor [OPTION]...\n")) << help.out;
    EXPECT_EQ(help.windows, 0);
  }
  for (const char* asked : {"--version", "-V"}) {
    ProgramRun version = run({asked});
    EXPECT_EQ(version.status, 0);
    // Only the major number is fixed, so a new minor version does not break the test.
    EXPECT_TRUE(version.out.starts_with("kessamoor 1.")) << version.out;
    EXPECT_NE(version.out.find("GPL-3.0-or-later"), std::string::npos);
    EXPECT_EQ(version.windows, 0);
  }
}

// --help and the man page come from the one table: every option is in both, and
// --help fits a terminal.
TEST(CommandLine, HelpAndManualListEveryOptionOfTheTable) {
  const std::string help = run({"--help"}).out;
  const std::string manual = manual_options();
  std::istringstream lines(help);
  // The width is counted in bytes, which equals columns as long as the help text is plain ASCII.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  for (const OptionRow& option : option_table()) {
    // Builds the label as --help prints it: a short name h and the name --help give "-h, --help",
    // followed by a space and the value's name if the option takes one.
    std::string label = option.short_name ? std::string("-") + option.short_name + ", " : "";
    label += option.name;
    if (!option.value.empty()) label += " " + std::string(option.value);
    // The spaces on both sides make the whole label match, so an option is not found merely as the
    // beginning of a longer one.
    EXPECT_NE(help.find("  " + label + " "), std::string::npos) << label;
    std::string roff_label = option.short_name ? std::string("\\-") + option.short_name + ", " : "";
    // In roff a hyphen that must stay a plain minus sign is written with a backslash, so --help
    // becomes \-\-help.
    for (char c : option.name) roff_label += c == '-' ? std::string("\\-") : std::string(1, c);
    // The newline belongs to the search because roff obeys .B only at the start of a line.
    EXPECT_NE(manual.find("\n.B " + roff_label), std::string::npos) << roff_label;
    EXPECT_FALSE(option.manual.empty()) << option.name;
  }
  // Option names in the manual's text are set in bold, and no raw hyphen is left.
  EXPECT_NE(manual.find("\\fB\\-\\-script\\fR"), std::string::npos);
  // Visits each hyphen of each line and wants a backslash right before it. In \-\-data the hyphens
  // stand at 1 and 3 and the backslashes at 0 and 2. The test i > 0 keeps a hyphen in the first
  // column from reading before the line.
  std::istringstream roff(manual);
  for (std::string line; std::getline(roff, line);)
    for (std::size_t i = line.find('-'); i != std::string::npos; i = line.find('-', i + 1))
      EXPECT_TRUE(i > 0 && line[i - 1] == '\\') << line;
}

TEST(CommandLine, OptionsTakeValuesBothWays) {
  ParsedCommandLine a =
      parse_command_line({"--scale", "4", "--data=pics", "--fullscreen", "--aspect", "off"});
  // Stops here on an error, since the options checked below mean little if the parse failed.
  ASSERT_EQ(a.error, "");
  EXPECT_FALSE(a.options.aspect);
  // With no arguments aspect is on, which shows that "off" above really changed it.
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

TEST(CommandLine, DataDirectoryIsTheFirstPlaceThatHoldsThePictures) {
  TempDir cwd, prefix;
  fs::create_directories(prefix / "games");
  // The last member is relative to the program's folder, the second one: prefix/games with
  // ../share/games/kessamoor gives prefix/share/games/kessamoor.
  const DataPlaces places{cwd.path(), prefix / "games", prefix / "built-for",
                          "../share/games/kessamoor"};
  const fs::path installed = prefix / "share" / "games" / "kessamoor";
  // The order lists all four places whether they exist or not; at this point prefix/games/data and
  // the two after it have not been created.
  EXPECT_EQ(data_search_order(places), (std::vector<fs::path>{cwd.path(), prefix / "games" / "data",
                                                              installed, prefix / "built-for"}));
  // From the last place to the first: each one that holds the pictures wins.
  EXPECT_EQ(find_data_dir({}, places), fs::path());
  // The places filled in earlier rounds keep their PATHS.BPK, so each round shows that the new
  // folder wins over all those after it in the search order.
  for (const fs::path& dir :
       {prefix / "built-for", installed, prefix / "games" / "data", cwd.path()}) {
    fs::create_directories(dir);
    EXPECT_NE(find_data_dir({}, places), dir) << "an empty folder is passed over";
    // The file's presence decides, not its content: a single zero byte is enough.
    std::ofstream(dir / "PATHS.BPK").put('\0');
    EXPECT_EQ(find_data_dir({}, places), dir);
  }
  Options given;
  // A given --data is returned as it stands, although "elsewhere" was never created and all four
  // places now hold pictures. Whether it can be read is found out later in the run.
  given.data = "elsewhere";
  EXPECT_EQ(find_data_dir(given, places), fs::path("elsewhere"));
}

TEST(CommandLine, NoPicturesIsOneLineNamingWhereItLookedAndStatusOne) {
  TempDir d;
  fs::create_directories(d / "empty");
  // An empty script that exists, so the headless run fails over the pictures and not over its
  // script.
  fs::path script = d.write("s.script", "");
  // None of these folders is created. The program's folder d/bin with ../lib must show up in the
  // message as d/lib, with the ".." resolved.
  const DataPlaces nowhere{d / "cwd", d / "bin", d / "share", "../lib"};
  // The message and status must be the same with a script and without one, and no window may open
  // in either case.
  for (const bool headless : {true, false}) {
    std::vector<std::string> args;
    if (headless) args = {"--script", script.string()};
    ProgramRun r = run(args, nowhere);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.windows, 0);
    EXPECT_EQ(r.err, "kessamoor: no picture files (PATHS.BPK) found; looked in " +
                         (d / "cwd").string() + ", " + (d / "bin" / "data").string() + ", " +
                         (d / "lib").string() + ", " + (d / "share").string() +
                         " (give --data DIR)\n");
    // Once --data is given, only that folder is named. It exists but is empty, which gives a
    // different message from a folder that cannot be read.
    args.insert(args.end(), {"--data", (d / "empty").string()});
    ProgramRun given = run(args);
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.windows, 0);
    EXPECT_EQ(given.err,
              "kessamoor: no picture files (PATHS.BPK) in " + (d / "empty").string() + "\n");
  }
}

TEST(CommandLine, UnreadableDataDirectoryIsNamed) {
  TempDir d;
  ProgramRun r = run({"--data", (d / "missing").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.windows, 0);
  // Only the beginning is compared; whatever follows the folder's name is shown on failure but not
  // checked.
  EXPECT_TRUE(
      r.err.starts_with("kessamoor: cannot read the data directory " + (d / "missing").string()))
      << r.err;
}

TEST(CommandLine, WindowGetsTheDataDirectoryAndTheTranscript) {
  TempDir d;
  d.write("PATHS.BPK", "");
  // The lambda takes the place of playing in the window: its outcome has status 0 and the state
  // text "level=2", which --dump-state must then write to s.txt unchanged.
  ProgramRun r =
      run({"--transcript", (d / "t.txt").string(), "--dump-state", (d / "s.txt").string()},
          {d.path(), d.path(), d / "installed"}, [] {
            return RunOutcome{0, "level=2\n", {}};
          });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.windows, 1);
  EXPECT_EQ(r.window_data, d.path());
  EXPECT_TRUE(r.window_had_transcript);
  EXPECT_EQ(read_text(d / "t.txt"), "a line\n");
  EXPECT_EQ(read_text(d / "s.txt"), "level=2\n");
}

TEST(CommandLine, NoWindowIsStatusOneWithTheReason) {
  ProgramRun r = run({}, BUILT_PICTURES, []() -> RunOutcome {
    // The exception's text becomes the message after the program's name, and the status is 1, not
    // the 2 of a usage error.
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
  // A script that is not there is status 2 as well, unlike a missing data directory, which is 1.
  ProgramRun missing = run({"--script", (d / "none.script").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "kessamoor: " + (d / "none.script").string() +
                             ": cannot read the script: No such file or directory\n");
  EXPECT_EQ(r.windows + missing.windows, 0);
}

// What a run writes is what the game did: the same as the harness gives, here in a
// folder whose name no ASCII spells (the command line is UTF-8 on every system).
TEST(CommandLine, HeadlessRunWritesItsFiles) {
  TempDir top;
  const fs::path d = top.path() / fs::path(u8"Nirra's summer \u2013 \u00e9t\u00e9");
  fs::create_directories(d);
  // u8string() gives UTF-8 on every system, while string() would use the system's own narrow
  // encoding on Windows. Its characters are char8_t, so they are copied one by one into a plain
  // string.
  const auto utf8 = [](const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
  };
  const std::string text = "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\nkeys k\n";
  // Binary mode keeps the newlines as they are on Windows.
  std::ofstream(d / "s.script", std::ios::binary) << text;
  ProgramRun r = run({"--script", utf8(d / "s.script"), "--data", KESSAMOOR_DATA_DIR,
                      "--transcript", utf8(d / "t.txt"), "--dump-state", utf8(d / "state.txt"),
                      "--dump-screen", utf8(d / "screen.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.windows, 0);
  const HarnessResult h = run_headless(text, "s.script", {KESSAMOOR_DATA_DIR, 0, false, ""});
  // Guards against a hollow pass, in which both sides wrote next to nothing and so agree.
  ASSERT_GT(h.transcript.size(), 10u);
  std::string lines;
  for (const std::string& line : h.transcript) lines += line + "\n";
  EXPECT_EQ(read_text(d / "t.txt"), lines);
  EXPECT_EQ(read_text(d / "state.txt"), h.state_dump);
  // Under the name screen.bin the file holds the screen's memory byte for byte, with nothing
  // before or after it.
  EXPECT_EQ(read_text(d / "screen.bin"),
            std::string(h.screen.memory.begin(), h.screen.memory.end()));
}

TEST(CommandLine, MaxTicksEndsWithStatusThree) {
  TempDir d;
  // The wait is far longer than the 50 ticks allowed, so only the limit can end this run.
  fs::path script = d.write("s.script", "wait 100000\n");
  ProgramRun r = run({"--script", script.string(), "--max-ticks", "50"});
  EXPECT_EQ(r.status, 3) << r.err;
}

// Every output, into a directory that is not there, a directory, a full device:
// status 1 and one line naming the file and the reason.
TEST(CommandLine, UnwritableOutputIsStatusOne) {
  TempDir d;
  fs::path script = d.write("s.script", "space\nspace\nspace\n");  // some lines shown
  // The first two targets already fail when opened. /dev/full opens normally and refuses the data,
  // so the error shows only if the result of writing is checked as well.
  const std::pair<fs::path, std::string> targets[] = {
      {d / "no" / "such" / "dir.png", "No such file or directory"},
      {d.path(), "Is a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const char* option : {"--transcript", "--dump-state", "--dump-screen", "--dump-audio"}) {
    for (const auto& [target, reason] : targets) {
      // Leaves out a target that needs a device this system lacks.
      if (testing::needs_missing_device(target)) continue;
      ProgramRun r =
          run({"--script", script.string(), "--data", KESSAMOOR_DATA_DIR, option, target.string()});
      EXPECT_EQ(r.status, 1) << option << " " << target;
      EXPECT_EQ(r.err, "kessamoor: cannot write " + target.string() + ": " + reason + "\n")
          << option;
    }
  }
}

// An output never overwrites an input, nor another output, by any name: refused
// before anything is written.
TEST(CommandLine, OutputThatIsAnInputIsRefused) {
  TempDir d;
  const std::string text = "wait 3\n";
  const fs::path script = d.write("s.script", text);
  if (testing::HAS_SYMLINKS) fs::create_symlink(script, d / "link");
  fs::create_directory(d / "data");
  const fs::path picture = d.write("data/NL1.PIC", "a picture");
  // Makes the folder count as one that holds the pictures, so the run gets as far as comparing the
  // outputs.
  d.write("data/PATHS.BPK", "a place");
  // A hard link has a name of its own and no target to follow, so only the identity of the file on
  // disk shows that it is NL1.PIC; comparing names would miss it.
  fs::create_hard_link(picture, d / "hard");
  const std::string s = script.string(), t = (d / "t.txt").string();
  // Each output is named by the second argument of its row. The file t.txt does not exist yet, so
  // the two outputs that share it must be recognised without a file on disk.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--transcript", s}, "--transcript " + s + " is the script"},
      {{"--dump-state", (d / "link").string()},
       "--dump-state " + (d / "link").string() + " is the script"},
      {{"--dump-state", (d / "." / "s.script").string()},
       "--dump-state " + (d / "." / "s.script").string() + " is the script"},
      {{"--transcript", t, "--dump-state", t},
       "--dump-state " + t + " is the file of --transcript too"},
      {{"--dump-screen", picture.string()},
       "--dump-screen " + picture.string() + " is a picture the game reads"},
      {{"--dump-audio", (d / "hard").string()},
       "--dump-audio " + (d / "hard").string() + " is a picture the game reads"},
  };
  for (const auto& c : cases) {
    // Without symlinks the link was never made, so its row is left out.
    if (!testing::HAS_SYMLINKS && c.args[1].ends_with("link")) continue;
    std::vector<std::string> args = {"--script", s, "--data", (d / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramRun r = run(args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_EQ(r.err, "kessamoor: " + c.error + "\n");
  }
  // The inputs still hold their text and t.txt was never created, which shows that each refusal
  // came before the first write.
  EXPECT_EQ(read_text(script), text);
  EXPECT_EQ(read_text(picture), "a picture");
  EXPECT_FALSE(fs::exists(d / "t.txt"));
  // A device takes any number of outputs.
  const std::string null_device = testing::HAS_POSIX_DEVICES ? "/dev/null" : "NUL";
  EXPECT_EQ(run({"--script", s, "--transcript", null_device, "--dump-state", null_device}).status,
            0);
}

// A script that cannot be had: one line and status 2, within bounded memory.
TEST(CommandLine, UnreadableOrEndlessScriptIsRefused) {
  TempDir d;
  const fs::path big = d.write("big.script", "");
  // One byte more than the limit, the smallest size that must be refused.
  fs::resize_file(big, MOST_SCRIPT_BYTES + 1);  // sparse: nothing written
  const std::string too_big = ": cannot read the script: it is larger than 64 MiB";
  // /dev/zero never ends and reports no useful size, so the limit has to hold while reading too.
  // /proc/self/mem opens, but reading from its start fails, which tests an error in the middle of
  // reading.
  const std::pair<fs::path, std::string> cases[] = {
      {d.path(), ": cannot read the script: Is a directory"},
      {"/proc/self/mem", ": cannot read the script: Input/output error"},
      {big, too_big},
      {"/dev/zero", too_big},
  };
  for (const auto& [path, error] : cases) {
    if (testing::needs_missing_device(path)) continue;
    ProgramRun r = run({"--script", path.string()});
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_EQ(r.err, "kessamoor: " + path.string() + error + "\n");
  }
}

// A wait that could only end after the clock's last tick is refused at once;
// with --max-ticks the run goes on to its limit.
TEST(CommandLine, WaitBeyondTheClockIsRefusedAtOnce) {
  TempDir d;
  // 4294967295 is the largest 32-bit number, so after this wait no tick is left for a next key.
  const fs::path script = d.write("s.script", "keys y\nwait 4294967295\n");
  const auto start = std::chrono::steady_clock::now();
  ProgramRun r = run({"--script", script.string()});
  // A generous bound that still tells a refusal up front from a run that plays the wait out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "kessamoor: " + script.string() +
                       ":2: the next key would come after the clock's last tick, 4294967295 "
                       "(--max-ticks ends a run sooner)\n");
  // The same script is accepted once a limit is given, and ends with status 3 at tick 500.
  EXPECT_EQ(run({"--script", script.string(), "--max-ticks", "500"}).status, 3);
}

}  // namespace
}  // namespace kessamoor
