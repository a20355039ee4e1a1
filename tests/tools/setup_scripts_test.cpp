// SPDX-License-Identifier: GPL-3.0-or-later
// The scripts a newcomer meets first, run against stand-ins for the system's tools:
// what tools/ensure-packages says of missing packages, what tools/check-style says
// when clang-format is missing or fails, and what ./play --web makes of its options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kessamoor::testing::read_text;
using kessamoor::testing::TempDir;

const fs::path SOURCE = KESSAMOOR_SOURCE_DIR;

struct ScriptRun {
  int status = -1;
  std::string said;  // stdout and stderr together
};

// A stand-in for a system tool: a shell script in DIR.
void stand_in(const TempDir& dir, const std::string& name, const std::string& body) {
  ::chmod(dir.write(name, "#!/bin/sh\n" + body + "\n").c_str(), 0755);
}

// The script run with PATH as given.
ScriptRun run(const TempDir& dir, const std::vector<std::string>& argv, const std::string& path) {
  std::vector<std::string> command{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1"};
  command.insert(command.end(), argv.begin(), argv.end());
  ScriptRun r;
  r.status = kessamoor::testing::run_to_end(
      command, kessamoor::testing::environment_with({"PATH=" + path}), dir / "said.txt");
  r.said = read_text(dir / "said.txt");
  return r;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string w; in >> w;) all.push_back(w);
  return all;
}

int count(const std::vector<std::string>& all, const std::string& w) {
  return static_cast<int>(std::count(all.begin(), all.end(), w));
}

// ensure-packages as a normal user, on a system whose dpkg knows what LISTING says
// (lines of "STATUS PACKAGE, PROVIDES").
class EnsurePackages : public ::testing::Test {
 protected:
  ScriptRun ensure(const std::vector<std::string>& uses, const std::string& listing) {
    stand_in(tools_, "id", "echo 1000");
    tools_.write("listing", listing);
    stand_in(tools_, "dpkg-query", "cat '" + (tools_ / "listing").string() + "'");
    std::vector<std::string> argv{(SOURCE / "tools/ensure-packages").string()};
    argv.insert(argv.end(), uses.begin(), uses.end());
    return run(tools_, argv, tools_.path().string() + ":/usr/bin:/bin");
  }
  // The packages named after the apt-get line, which must be the whole of what it said.
  std::vector<std::string> named(const ScriptRun& r) {
    const std::string line = "as root run: apt-get install --no-install-recommends ";
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), 1) << r.said;
    const size_t at = r.said.find(line);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no apt-get line in: " << r.said;
      return {};
    }
    return words(r.said.substr(at + line.size()));
  }
  TempDir tools_;
};

TEST_F(EnsurePackages, ANormalUserIsToldTheOneLineThatBringsWhatIsMissing) {
  // cmake is there; g++ was removed (its configuration left); nodejs from another
  // source brings its own npm.
  const std::string listing =
      "ii  cmake, \n"
      "rc  g++, \n"
      "ii  nodejs, nodejs-legacy, npm (= 9.2.0)\n";
  const struct {
    std::vector<std::string> uses;
    std::vector<std::string> named, not_named;
  } cases[] = {
      {{"build"}, {"g++", "libsdl2-dev"}, {"cmake", "clang-format", "emscripten"}},
      {{}, {"g++", "libgtest-dev", "clang-format", "xvfb"}, {"cmake", "chromium"}},
      {{"web", "browser"}, {"emscripten", "chromium", "ca-certificates"}, {"npm", "nodejs"}},
      {{"fuzz", "libfoo-dev"}, {"clang", "libclang-rt-14-dev", "libfoo-dev"}, {"clang-format"}},
      {{"package"}, {"file", "dpkg-dev"}, {"chromium"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.uses));
    const std::vector<std::string> all = named(ensure(c.uses, listing));
    for (const std::string& p : c.named) EXPECT_EQ(count(all, p), 1) << p;
    for (const std::string& p : c.not_named) EXPECT_EQ(count(all, p), 0) << p;
  }
}

TEST_F(EnsurePackages, NothingIsSaidWhenEveryPackageIsThere) {
  std::string listing;
  for (const std::string& p : named(ensure({"ci"}, ""))) listing += "ii  " + p + ", \n";
  const ScriptRun r = ensure({"ci"}, listing);
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_EQ(r.said, "");
}

// check-style on this tree with only the tools it needs on the PATH, and the
// clang-format stand-in given, if any.
class CheckStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(SOURCE / ".git")) GTEST_SKIP() << "the sources are not a git checkout";
    for (const char* tool : {"bash", "dirname", "git", "sed", "sort", "head", "grep", "cat"})
      for (const char* dir : {"/usr/bin", "/bin"})
        if (fs::exists(fs::path(dir) / tool)) {
          fs::create_symlink(fs::path(dir) / tool, tools_ / tool);
          break;
        }
  }
  ScriptRun check_style() {
    return run(tools_, {(SOURCE / "tools/check-style").string()}, tools_.path().string());
  }
  TempDir tools_;
};

TEST_F(CheckStyle, SaysWhyClangFormatFailed) {
  const std::string listed = "not as clang-format writes them";
  const struct {
    const char* name;
    const char* clang_format;  // the stand-in's body; none: not installed
    std::string says, never_says;
  } cases[] = {
      {"missing", nullptr, "clang-format is missing", listed},
      {"its own failure", "echo \"/src/.clang-format:6:1: error: unknown key 'Bogus'\" >&2; exit 1",
       "error: unknown key 'Bogus'", listed},
      {"a file to change",
       "echo 'src/core/a.cpp:3:9: error: code should be clang-formatted "
       "[-Wclang-format-violations]' >&2; exit 1",
       listed + " (run clang-format -i on them):\n  src/core/a.cpp\n", "failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(tools_ / "clang-format");
    if (c.clang_format) stand_in(tools_, "clang-format", c.clang_format);
    const ScriptRun r = check_style();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.said.find(c.says), std::string::npos) << r.said;
    EXPECT_EQ(r.said.find(c.never_says), std::string::npos) << r.said;
  }
}

// A wrong --port stops ./play --web before it builds anything.
TEST(PlayWeb, AWrongOptionIsRefusedBeforeTheBuild) {
  TempDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {"--port"}, {"--port", "0"}, {"--port", "65536"}, {"--port", "80a"}, {"--serve"}};
  for (const auto& options : cases) {
    SCOPED_TRACE(::testing::PrintToString(options));
    std::vector<std::string> argv{(SOURCE / "play").string(), "--web"};
    argv.insert(argv.end(), options.begin(), options.end());
    const ScriptRun r = run(dir, argv, "/usr/bin:/bin");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.said.find("usage: ./play --web [--no-serve] [--port N]"), std::string::npos)
        << r.said;
    EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), 1) << r.said;
  }
}

}  // namespace
