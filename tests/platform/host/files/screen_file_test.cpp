// SPDX-License-Identifier: GPL-3.0-or-later
// Screen files: the PNG shows exactly the colours on screen, the raw dump is the
// screen memory, and screenshots never overwrite one another.
#include "platform/host/files/screen_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/draw.h"
#include "support/png_reader.h"
#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

using testing::TempDir;

// A screen with every pixel value in every position of a byte, odd and even rows.
Screen patterned_screen() {
  Screen s;
  // 37 is odd, so the low byte runs through all 256 values before it repeats: 11, 48, 85 and so
  // on, with i = 7 giving 270, kept as 14.
  for (std::size_t i = 0; i < s.memory.size(); ++i) s.memory[i] = static_cast<uint8_t>(i * 37 + 11);
  s.palette = 1;
  s.intensity = 0;
  s.background = 6;
  return s;
}

// The expected picture comes from screen_to_rgb, one value a pixel, so the PNG test compares the
// file with the program's own idea of the colours and needs no colour table here.
std::vector<uint32_t> shown(const Screen& s) {
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  // A span of fixed length does not check the vector it is made from, so the vector above must
  // hold exactly SCREEN_WIDTH * SCREEN_HEIGHT values.
  screen_to_rgb(s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(rgb));
  return rgb;
}

TEST(ScreenFile, PngShowsTheScreenAsShown) {
  TempDir d;
  for (int16_t palette : {int16_t{0}, int16_t{1}}) {
    Screen s = patterned_screen();
    s.palette = palette;
    // Intensity is the opposite of the palette, so the two rounds are palette 0 with intensity 1
    // and palette 1 with intensity 0.
    s.intensity = static_cast<int16_t>(1 - palette);
    // The capitals matter: the ending must choose the PNG form whatever its case, or read_png
    // would be handed a raw dump.
    ASSERT_EQ(write_screen_dump(s, d / "screen.PNG"), "");
    testing::PngImage back = testing::read_png(d / "screen.PNG");
    EXPECT_EQ(back.width, 320u);
    EXPECT_EQ(back.height, 200u);
    EXPECT_EQ(back.pixels, shown(s)) << "palette " << palette;
  }
}

TEST(ScreenFile, OtherNamesGetTheRawScreenMemory) {
  TempDir d;
  Screen s = patterned_screen();
  ASSERT_EQ(write_screen_dump(s, d / "screen.bin"), "");
  // Binary mode, as the pattern holds bytes that text mode would change on Windows, such as a
  // carriage return before a line feed.
  std::ifstream in(d / "screen.bin", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, std::vector<uint8_t>(s.memory.begin(), s.memory.end()));
}

TEST(ScreenFile, WriteFailureSaysWhere) {
  TempDir d;
  // The directory is never made, so the file cannot be opened. The writers return their message,
  // and an empty string means success.
  std::string png = write_screen_png(Screen{}, d / "missing" / "x.png");
  EXPECT_TRUE(png.starts_with("cannot write " + (d / "missing" / "x.png").string())) << png;
  EXPECT_NE(write_screen_raw(Screen{}, d / "missing" / "x.bin"), "");
}

TEST(ScreenFile, ScreenshotsNeverOverwrite) {
  TempDir d;
  d.write("kessamoor-0001.png", "precious");
  // Nothing is saved between the two calls, yet the second gets 0003: claiming a name must itself
  // take it in the directory, so that a later claim passes it over.
  EXPECT_EQ(claim_screenshot_path(d.path()).path, d / "kessamoor-0002.png");
  EXPECT_EQ(claim_screenshot_path(d.path()).path, d / "kessamoor-0003.png");
  // Reading the text back shows that trying number 0001 did not empty the file on the way to 0002.
  std::ifstream in(d / "kessamoor-0001.png");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "precious");
}

// A directory that takes no screenshot says why, whatever the reason.
TEST(ScreenFile, ScreenshotThatCannotBeMadeSaysWhy) {
  TempDir d;
  const std::filesystem::path missing = d / "missing";
  ScreenshotName none = claim_screenshot_path(missing);
  EXPECT_EQ(none.path, std::filesystem::path());
  EXPECT_EQ(none.error,
            "cannot write a screenshot in " + missing.string() + ": No such file or directory");
  const std::filesystem::path file = d.write("file", "");
  EXPECT_EQ(claim_screenshot_path(file).error,
            "cannot write a screenshot in " + file.string() + ": " + testing::THROUGH_A_FILE);
  // A read-only directory (root may write in any).
  std::filesystem::create_directory(d / "read-only");
  // Read and search rights without the write right: the directory can be listed and entered, but
  // no file can be made in it.
  std::filesystem::permissions(
      d / "read-only", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
#ifndef _WIN32
  // Windows' read-only mark on a folder does not stop new files in it.
  if (::geteuid() != 0) {
    EXPECT_EQ(claim_screenshot_path(d / "read-only").error,
              "cannot write a screenshot in " + (d / "read-only").string() + ": Permission denied");
  }
#endif
}

// The Pictures folder as xdg-user-dir names it, else home; never anywhere else.
TEST(ScreenFile, ScreenshotsGoToThePicturesFolderElseHome) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG user folders are the POSIX form's; Windows names its Pictures folder";
#endif
  TempDir home;
  std::filesystem::create_directories(home / "Pictures");
  std::filesystem::create_directories(home / "Bilder");
  std::filesystem::create_directories(home / "alt-config");
  std::filesystem::create_directories(home / ".config");
  // The env function below returns pointers into this string and into the table, so both must
  // outlive each call of screenshot_dir.
  const std::string h = home.path().string();
  const struct {
    const char* what;
    std::string user_dirs;     // ~/.config/user-dirs.dirs; empty: none
    std::string config_home;   // XDG_CONFIG_HOME; empty: unset
    std::string pictures_env;  // XDG_PICTURES_DIR; empty: unset
    std::filesystem::path expected;
  } cases[] = {
      {"the usual file", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
       "", "", home / "Pictures"},
      {"an absolute path, after a comment",
       "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"" + h + "/Bilder\"\n", "", "",
       home / "Bilder"},
      {"a folder that is not there", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "", "", home.path()},
      {"the file wins over the environment", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "",
       h + "/Bilder", home / "Pictures"},
      {"no file: the environment", "", "", h + "/Bilder", home / "Bilder"},
      {"no file, nothing set: home", "", "", "", home.path()},
      {"the file under XDG_CONFIG_HOME", "", h + "/alt-config", "", home / "Bilder"},
      {"a relative path is no folder", "XDG_PICTURES_DIR=\"Pictures\"\n", "", "", home.path()},
  };
  // Written once and left for all the cases. Only the case that sets XDG_CONFIG_HOME looks here,
  // and as it has no file under .config, an answer of Bilder proves which file was read.
  home.write("alt-config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  for (const auto& c : cases) {
    // The file of the case before must go, or a case without one would read it. Removing a file
    // that is not there is no error, which covers the first round.
    std::filesystem::remove(home / ".config" / "user-dirs.dirs");
    if (!c.user_dirs.empty()) home.write(".config/user-dirs.dirs", c.user_dirs);
    // Stands in for getenv, with a null pointer for a variable that is not set, so the test
    // neither reads nor changes the real environment.
    auto env = [&](const char* name) -> const char* {
      const std::string n = name;
      if (n == "HOME") return h.c_str();
      if (n == "XDG_CONFIG_HOME") return c.config_home.empty() ? nullptr : c.config_home.c_str();
      if (n == "XDG_PICTURES_DIR") return c.pictures_env.empty() ? nullptr : c.pictures_env.c_str();
      return nullptr;
    };
    EXPECT_EQ(screenshot_dir(env), c.expected) << c.what;
  }
  EXPECT_EQ(screenshot_dir([](const char*) -> const char* { return nullptr; }),
            std::filesystem::path())
      << "no HOME: nowhere, rather than the current directory";
}

}  // namespace
}  // namespace kessamoor
