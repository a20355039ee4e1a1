// SPDX-License-Identifier: GPL-3.0-or-later
// Screen files: the PNG shows exactly the colours on screen, the raw dump is the
// screen memory, and screenshots never overwrite one another.
#include "platform/host/screen_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/screen.h"
#include "platform/png_reader.h"
#include "platform/temp_dir.h"

namespace kessamoor {
namespace {

using testing::TempDir;

// A screen with every pixel value in every position of a byte, odd and even rows.
Screen patterned_screen() {
  Screen s;
  // 37 is odd, so a run of 256 bytes takes each of the 256 values once before the pattern repeats.
  // The cast keeps the low eight bits: i = 0 gives 11, i = 1 gives 48, and i = 7 gives 270, stored
  // as 14.
  for (std::size_t i = 0; i < s.memory.size(); ++i) s.memory[i] = static_cast<uint8_t>(i * 37 + 11);
  s.palette = 1;
  s.intensity = 0;
  s.background = 6;
  return s;
}

// The expected picture comes from screen_to_rgb, so the PNG is held to the port's own conversion
// and not to colours written out here. The span has a fixed extent, so the vector must hold
// exactly SCREEN_WIDTH * SCREEN_HEIGHT values before the call.
std::vector<uint32_t> shown(const Screen& s) {
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  screen_to_rgb(s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(rgb));
  return rgb;
}

TEST(ScreenFile, PngShowsTheScreenAsShown) {
  TempDir d;
  for (int16_t palette : {int16_t{0}, int16_t{1}}) {
    Screen s = patterned_screen();
    s.palette = palette;
    // Intensity runs opposite to the palette, so the two passes show palette 0 with intensity 1
    // and palette 1 with intensity 0.
    s.intensity = static_cast<int16_t>(1 - palette);
    // The upper-case ending must still choose PNG. The second pass writes to the same name, so a
    // dump has to replace the file that is there, unlike a screenshot.
    ASSERT_EQ(write_screen_dump(s, d / "screen.PNG"), "");
    testing::PngImage back = testing::read_png(d / "screen.PNG");
    EXPECT_EQ(back.width, 320u);
    EXPECT_EQ(back.height, 200u);
    EXPECT_EQ(back.pixels, shown(s)) << "palette " << palette;
  }
}

// A name without the PNG ending gets the memory bytes and nothing else: comparing whole vectors
// also fails on a header, a missing byte or one too many. The stream iterator reads raw
// characters, so bytes that look like blanks are kept.
TEST(ScreenFile, OtherNamesGetTheRawScreenMemory) {
  TempDir d;
  Screen s = patterned_screen();
  ASSERT_EQ(write_screen_dump(s, d / "screen.bin"), "");
  std::ifstream in(d / "screen.bin", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, std::vector<uint8_t>(s.memory.begin(), s.memory.end()));
}

// The writers return an empty string on success and a message on failure. The parent directory is
// missing here, so the file cannot be opened. For the PNG the message must begin with the full
// path, while the reason after it is left free.
TEST(ScreenFile, WriteFailureSaysWhere) {
  TempDir d;
  std::string png = write_screen_png(Screen{}, d / "missing" / "x.png");
  EXPECT_TRUE(png.starts_with("cannot write " + (d / "missing" / "x.png").string())) << png;
  EXPECT_NE(write_screen_raw(Screen{}, d / "missing" / "x.bin"), "");
}

TEST(ScreenFile, ScreenshotsNeverOverwrite) {
  TempDir d;
  d.write("kessamoor-0001.png", "precious");
  EXPECT_EQ(claim_screenshot_path(d.path()).path, d / "kessamoor-0002.png");
  // Nothing is saved between the two calls, yet the second must move on from 0002 to 0003. A claim
  // therefore has to take its name at once, not just report the first free one.
  EXPECT_EQ(claim_screenshot_path(d.path()).path, d / "kessamoor-0003.png");
  std::ifstream in(d / "kessamoor-0001.png");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "precious");
}

// A directory that takes no screenshot says why, whatever the reason.
TEST(ScreenFile, ScreenshotThatCannotBeMadeSaysWhy) {
  TempDir d;
  const std::filesystem::path missing = d / "missing";
  // A failed claim gives an empty path together with the error, so a caller can tell failure from
  // either field.
  ScreenshotName none = claim_screenshot_path(missing);
  EXPECT_EQ(none.path, std::filesystem::path());
  EXPECT_EQ(none.error,
            "cannot write a screenshot in " + missing.string() + ": No such file or directory");
  // An ordinary file stands where the directory should be, which must give a different system
  // reason from a missing directory.
  const std::filesystem::path file = d.write("file", "");
  EXPECT_EQ(claim_screenshot_path(file).error,
            "cannot write a screenshot in " + file.string() + ": Not a directory");
  // A read-only directory (root may write in any).
  std::filesystem::create_directory(d / "read-only");
  // With no option given, permissions() replaces the whole mode. The owner can still list and
  // enter the directory but cannot create a file in it.
  std::filesystem::permissions(
      d / "read-only", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() != 0) {
    EXPECT_EQ(claim_screenshot_path(d / "read-only").error,
              "cannot write a screenshot in " + (d / "read-only").string() + ": Permission denied");
  }
}

}  // namespace
}  // namespace kessamoor
