// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a shell runs it: stopped by a signal, with a full disk, a full
// standard output or a closed standard error, it keeps what it did and says what
// went wrong.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::DATA_DIR;
using testing::PROGRAM;

using testing::read_text;

// Runs a shell command line to its end: its status, stdout in DIR/out.
int shell(const TempDir& dir, const std::string& command) {
  return testing::run_to_end({"sh", "-c", command}, testing::environment_with({}), dir / "out");
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "these run the program from a POSIX shell (kill, ulimit, /dev/full, a "
                    "closed descriptor), which Windows lacks";
#endif
    if (!fs::exists(PROGRAM)) GTEST_SKIP() << PROGRAM << " is not built";
  }
  std::string program() const {
    return PROGRAM.string() + " --data " + DATA_DIR.string() + " --script " +
           (dir / "s.script").string();
  }
  TempDir dir;
};

// Past the questions, then a long wait in the Paths: the signal comes during it.
constexpr const char* LONG_RUN =
    "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\nwait 2000000000\n";

TEST_F(Program, SignalDuringAHeadlessRunKeepsWhatWasDone) {
#ifndef _WIN32
  dir.write("s.script", LONG_RUN);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const fs::path t = dir / "t.txt", state = dir / "state.txt";
    fs::remove(t);
    fs::remove(state);
    testing::Child run(
        {PROGRAM.string(), "--data", DATA_DIR.string(), "--script", (dir / "s.script").string(),
         "--transcript", t.string(), "--dump-state", state.string()},
        testing::environment_with({}));
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(run.pid(), signal);
    EXPECT_EQ(run.wait_for(std::chrono::seconds(10)), 128 + signal) << strsignal(signal);
    const std::string lines = read_text(t);
    EXPECT_NE(lines.find("Nirra still needs"), std::string::npos) << lines;
    EXPECT_TRUE(lines.ends_with("\n"));
    EXPECT_NE(read_text(state).find("rand_seed="), std::string::npos);
  }
#endif
}

// A disk that fills up: the old file stays whole, no piece of the new one is left.
TEST_F(Program, FullDiskKeepsTheOldFile) {
  dir.write("s.script", "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\n");
  const fs::path wav = dir.write("a.wav", "the sound of a good run");
  // 8 blocks of 512 bytes at most per file, and no signal for a file too large.
  const int status = shell(dir, "trap '' XFSZ; ulimit -f 8; exec " + program() + " --dump-audio " +
                                    wav.string() + " 2>" + (dir / "err").string());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_text(dir / "err"),
            "kessamoor: cannot write " + wav.string() + ": File too large\n");
  EXPECT_EQ(read_text(wav), "the sound of a good run");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 4);  // s.script, a.wav, err, out
}

TEST_F(Program, FullStandardOutputIsAFailure) {
  for (const char* option : {"--help", "--version"}) {
    EXPECT_EQ(
        shell(dir, PROGRAM.string() + " " + option + " >/dev/full 2>" + (dir / "err").string()), 1)
        << option;
    EXPECT_EQ(read_text(dir / "err"),
              "kessamoor: cannot write to standard output: No space left on device\n");
  }
}

// With standard error closed, the transcript a window writes as it goes gets none of
// the messages meant for standard error (here: no sound device). A hang-up ends the
// window's game as a closed window does, its files written, with status 128 + 1.
TEST_F(Program, ClosedStandardErrorLeavesTheOutputsAlone) {
#ifndef _WIN32
  const fs::path t = dir / "t.txt";
  const int status =
      shell(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no_such_driver " + PROGRAM.string() +
                     " --data " + DATA_DIR.string() + " --transcript " + t.string() +
                     " 2>&- & sleep 1; kill -HUP $!; wait $!");
  EXPECT_EQ(status, 128 + SIGHUP);
  EXPECT_TRUE(fs::exists(t));
  EXPECT_EQ(read_text(t).find("kessamoor:"), std::string::npos) << read_text(t);
#endif
}

// A record that cannot be written: said once on standard error as it happens, and
// the game's status is 1 however it ended.
TEST_F(Program, RecordThatCannotBeWrittenSaysSoAndFails) {
  const int status =
      shell(dir, "HOME=" + dir.path().string() + " XDG_STATE_HOME=" + (dir / "state").string() +
                     " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + PROGRAM.string() +
                     " --data " + DATA_DIR.string() + " --record /dev/full 2>" +
                     (dir / "err").string() + " & sleep 1; kill -HUP $!; wait $!");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_text(dir / "err"), "kessamoor: cannot write /dev/full: No space left on device\n");
}

}  // namespace
}  // namespace kessamoor
