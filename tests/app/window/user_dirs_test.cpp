// SPDX-License-Identifier: GPL-3.0-or-later
// The settings between starts: where they live, how they are read and written, and
// the command line winning over them.
#include "app/window/user_dirs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// A null and an empty first directory count alike: both fall back to .config under the second.
// With neither there is no place at all, which is an empty path.
TEST(UserDirs, SettingsLiveInTheConfigurationDirectory) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG rules are the POSIX form's; Windows has its own folders";
#endif
  EXPECT_EQ(config_dir("/c", "/h"), fs::path("/c/kessamoor"));
  EXPECT_EQ(config_dir(nullptr, "/h"), fs::path("/h/.config/kessamoor"));
  EXPECT_EQ(config_dir("", "/h"), fs::path("/h/.config/kessamoor"));
  EXPECT_EQ(config_dir(nullptr, nullptr), fs::path());
}

TEST(UserDirs, SettingsAreWrittenWholeAndReadBack) {
  testing::TempDir d;
  fs::path file = d / "config" / "kessamoor" / "settings.ini";
  std::ostringstream err;
  EXPECT_TRUE(load_settings(file, err) == PortSettings{}) << "no file: the defaults";
  PortSettings s;
  s.volume = 20;
  s.mute = true;
  // Neither config nor kessamoor exists yet, so the save has to make both folders; an empty string
  // back means it worked.
  ASSERT_EQ(save_settings(file, s), "");
  EXPECT_TRUE(load_settings(file, err) == s);
  // The empty braces are the end iterator, so this counts the folder's entries: settings.ini makes
  // 1, and a temporary file left beside it would make 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1)
      << "no file left over";
  // The same stream serves every load here, so it must still be empty for the exact comparison
  // after the bad file below.
  EXPECT_EQ(err.str(), "");

  // The unnamed stream closes at the end of this statement, so the text is in the file before it
  // is loaded.
  std::ofstream(file) << "volume=loud\n";
  EXPECT_TRUE(load_settings(file, err) == PortSettings{});
  EXPECT_EQ(err.str(), "kessamoor: " + file.string() +
                           ": line 1: volume needs a whole number from 0 to 100; the settings "
                           "start again from their defaults\n");
  // A directory where the file should be: told, not taken for written.
  fs::remove(file);
  // The folder x inside keeps the directory from being empty, so a plain remove could not clear it
  // out of the way.
  fs::create_directories(file / "x");
  EXPECT_TRUE(save_settings(file, s).starts_with("cannot write " + file.string()));
}

// Something else where the settings should be is never waited on nor written into:
// one line, the defaults, and no file name left to save to.
TEST(UserDirs, SettingsThatAreNotAFileAreLeftAlone) {
  testing::TempDir d;
  const fs::path at = d / "settings.ini";
  const struct {
    const char* what;
    // A lambda without captures converts to this pointer, so it can stand beside make_fifo.
    bool (*make)(const fs::path&);
  } cases[] = {
      {"a pipe", testing::make_fifo},
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }},
  };
  for (const auto& c : cases) {
    // Each case makes its thing at the same path, so the one before must go first.
    fs::remove_all(at);
    if (!testing::HAS_FIFOS && std::string_view(c.what) == "a pipe") continue;
    ASSERT_TRUE(c.make(at)) << c.what;
    std::ostringstream err;
    // Loading empties the name it is given; a copy keeps the path for the messages and the save
    // below.
    fs::path file = at;
    EXPECT_TRUE(load_settings(file, err) == PortSettings{}) << c.what;
    EXPECT_EQ(err.str(), "kessamoor: " + at.string() +
                             " is not a file; the settings are the defaults, and are not saved\n")
        << c.what;
    EXPECT_TRUE(file.empty()) << c.what;
    EXPECT_EQ(save_settings(at, PortSettings{}),
              "cannot write " + at.string() + ": it is not a file")
        << c.what;
  }
}

TEST(UserDirs, TheCommandLineWinsOverTheSettings) {
  const PortSettings saved =
      parse_settings("scale=5\nfullscreen=on\naspect=off\nvolume=30\nmute=on\nread-aloud=on\n")
          .settings;
  // An option not given must stay distinct from one given its default value, or this would reset
  // what was saved.
  EXPECT_TRUE(with_command_line(saved, parse_command_line({}).options) == saved);
  const PortSettings now = with_command_line(
      saved, parse_command_line({"--scale", "2", "--aspect", "on", "--volume=90"}).options);
  EXPECT_EQ(now.scale, 2);
  EXPECT_TRUE(now.aspect);
  EXPECT_EQ(now.volume, 90);
  EXPECT_TRUE(now.fullscreen && now.mute && now.read_aloud) << "not given: as saved";
  PortSettings plain;
  EXPECT_TRUE(with_command_line(plain, parse_command_line({"--fullscreen", "--read-aloud"}).options)
                  .fullscreen);
}

}  // namespace
}  // namespace kessamoor
