// SPDX-License-Identifier: GPL-3.0-or-later
// tools/check-layers on small trees of its own: which includes it lets through,
// which it names, and the loops it finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/shell_run.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

using Checked = testing::ShellRun;

// Writes the tree (path under src/ -> text) and runs the tool on it.
Checked check_tree(const std::map<std::string, std::string>& files) {
  testing::TempDir dir;
  for (const auto& [path, text] : files) {
    fs::create_directories((dir / ("src/" + path)).parent_path());
    dir.write("src/" + path, text);
  }
  const std::string command =
      std::string(KESSAMOOR_SOURCE_DIR) + "/tools/check-layers " + (dir / "src").string() + " 2>&1";
  Checked r{-1, {}};
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) r.said += buffer;
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return r;
}

// A tree whose every include points down: core, two parts, flow, the host and a
// backend that only its folder names (platform/tty).
const std::map<std::string, std::string> GOOD = {
    {"core/game.h", "#pragma once\n"},
    {"keyboard/keyboard.h", "#include \"core/game.h\"\n"},
    {"text/window.h", "#include \"keyboard/keyboard.h\"\n#include <core/game.h>\n"},
    {"world/look.cpp", "#include \"text/window.h\"\n#include <vector>\n#include \"local.h\"\n"},
    {"flow/flow.h", "#include \"world/look.cpp\"\n"},
    {"platform/host/files/data.h", "#include \"text/window.h\"\n"},
    {"platform/tty/tty.cpp", "#include \"platform/host/files/data.h\"\n#include <SDL2/SDL.h>\n"},
    {"app/main.cpp", "#include \"flow/flow.h\"\n#include \"platform/tty/tty.cpp\"\n"},
};

TEST(CheckLayers, PassesATreeWhoseIncludesPointDown) {
  const Checked r = check_tree(GOOD);
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_EQ(r.said, "");
}

TEST(CheckLayers, NamesEveryIncludeThatRunsUpInQuotesOrBrackets) {
  struct Case {
    const char* name;
    std::string path, text, said;
  };
  const Case cases[] = {
      {"core includes flow", "core/clock.cpp", "#include \"flow/flow.h\"\n",
       "clock.cpp:1: core must not include flow"},
      {"in angle brackets", "core/clock.cpp", "// the clock\n#include <flow/flow.h>\n",
       "clock.cpp:2: core must not include flow"},
      {"a part below includes one above", "keyboard/keys.cpp", "#include \"text/window.h\"\n",
       "keys.cpp:1: text is above keyboard among the parts"},
      {"the host includes a backend", "platform/host/files/x.cpp",
       "#include \"platform/tty/tty.cpp\"\n",
       "x.cpp:1: platform/host must not include platform/tty"},
      {"a backend found by its folder includes app", "platform/tty/up.cpp",
       "#include \"app/main.cpp\"\n", "up.cpp:1: platform/tty must not include app"},
      {"a part includes flow", "world/go.cpp", "#  include \"flow/flow.h\"\n",
       "go.cpp:1: world must not include flow"},
  };
  for (const Case& c : cases) {
    auto tree = GOOD;
    tree[c.path] = c.text;
    const Checked r = check_tree(tree);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.said.find(c.said), std::string::npos) << c.name << ": " << r.said;
  }
}

TEST(CheckLayers, FindsALoopAmongTheFolders) {
  auto tree = GOOD;
  tree["keyboard/keyboard.h"] = "#include \"world/look.cpp\"\n";
  const Checked r = check_tree(tree);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.said.find("in a loop: keyboard -> world -> text -> keyboard"), std::string::npos)
      << r.said;
}

TEST(CheckLayers, LetsAnIncludeOfNoFileOfTheTreeBe) {
  auto tree = GOOD;
  // A header of another library, and a name the tree does not hold.
  tree["core/game.h"] = "#include <world/none.h>\n#include \"flow/missing.h\"\n";
  EXPECT_EQ(check_tree(tree).status, 0);
}

}  // namespace
}  // namespace kessamoor
