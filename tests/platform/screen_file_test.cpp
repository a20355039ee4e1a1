// Screen files: the PNG shows exactly the colours on screen, the raw dump is the
// screen memory, and screenshots never overwrite one another.
#include "platform/screen_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "graphics/screen.h"
#include "platform/temp_dir.h"

namespace kessamoor {
namespace {

using testing::TempDir;

// A screen with every pixel value in every position of a byte, odd and even rows.
Screen patterned_screen() {
  Screen s;
  // 37 is odd, so any 256 bytes in a row hold every byte value once; the cast wraps the sum, as at
  // i = 7, where 270 becomes 14.
  for (std::size_t i = 0; i < s.memory.size(); ++i) s.memory[i] = static_cast<uint8_t>(i * 37 + 11);
  s.palette = 1;
  s.intensity = 0;
  s.background = 6;
  return s;
}

std::vector<uint32_t> shown(const Screen& s) {
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  // The span's length is fixed at compile time, so the vector must hold exactly that many pixels.
  screen_to_rgb(s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(rgb));
  return rgb;
}

// Reads a PNG back with libpng as 0xRRGGBB pixels.
std::vector<uint32_t> read_png(const std::filesystem::path& path, png_uint_32& w, png_uint_32& h) {
  png_image image{};
  // libpng refuses an image whose version is not set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  // A failure here leaves w and h as the caller set them and returns no pixels.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The format is set after the header is read, which fills in the file's own, and before
  // PNG_IMAGE_SIZE, which depends on it: three bytes a pixel, 192000 for 320 by 200.
  image.format = PNG_FORMAT_RGB;
  w = image.width;
  h = image.height;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  std::vector<uint32_t> rgb;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  return rgb;
}

TEST(ScreenFile, PngShowsTheScreenAsShown) {
  TempDir d;
  // The two passes pair palette 0 with intensity 1, then palette 1 with intensity 0.
  for (int16_t palette : {int16_t{0}, int16_t{1}}) {
    Screen s = patterned_screen();
    s.palette = palette;
    s.intensity = static_cast<int16_t>(1 - palette);
    // The capital extension must still choose PNG; an empty string means the write succeeded.
    ASSERT_EQ(write_screen_dump(s, d / "screen.PNG"), "");
    png_uint_32 w = 0, h = 0;
    std::vector<uint32_t> back = read_png(d / "screen.PNG", w, h);
    EXPECT_EQ(w, 320u);
    EXPECT_EQ(h, 200u);
    EXPECT_EQ(back, shown(s)) << "palette " << palette;
  }
}

TEST(ScreenFile, OtherNamesGetTheRawScreenMemory) {
  TempDir d;
  Screen s = patterned_screen();
  ASSERT_EQ(write_screen_dump(s, d / "screen.bin"), "");
  std::ifstream in(d / "screen.bin", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The whole file must equal the memory, so a header or padding would fail here.
  EXPECT_EQ(bytes, std::vector<uint8_t>(s.memory.begin(), s.memory.end()));
}

TEST(ScreenFile, WriteFailureSaysWhere) {
  TempDir d;
  // The writer does not create the missing directory, so opening the file fails.
  std::string png = write_screen_png(Screen{}, d / "missing" / "x.png");
  EXPECT_TRUE(png.starts_with("cannot write " + (d / "missing" / "x.png").string())) << png;
  EXPECT_NE(write_screen_raw(Screen{}, d / "missing" / "x.bin"), "");
}

TEST(ScreenFile, ScreenshotsNeverOverwrite) {
  TempDir d;
  d.write("kessamoor-0001.png", "precious");
  EXPECT_EQ(claim_screenshot_path(d.path()), d / "kessamoor-0002.png");
  // Nothing here wrote to 0002, so claiming a name must by itself take it.
  EXPECT_EQ(claim_screenshot_path(d.path()), d / "kessamoor-0003.png");
  std::ifstream in(d / "kessamoor-0001.png");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "precious");
  // An empty path tells the caller that no name could be claimed.
  EXPECT_EQ(claim_screenshot_path(d / "missing"), std::filesystem::path());
}

}  // namespace
}  // namespace kessamoor
