/*
 * Writes a screen to disk as a PNG or as its raw memory, by the path's extension, and reserves
 * numbered names for screenshots. The writers return an empty string on success and a message on
 * failure. For a PNG the screen becomes 32-bit pixels, then packed bytes, then rows for libpng.
 * claim_screenshot_path() leaves an empty file under the name it returns, which a writer can then
 * open and fill.
 */
#include "platform/screen_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace kessamoor {

namespace {

// Closes the file on the early returns. It drops fclose's result, so the writers close by hand
// when all went well.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string cannot_write(const std::filesystem::path& path, const char* why) {
  return "cannot write " + path.string() + ": " + why;
}

// The screen as shown, as packed 8-bit RGB rows.
std::vector<png_byte> rgb_rows(const Screen& screen) {
  std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  screen_to_rgb(screen, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(pixels));
  std::vector<png_byte> bytes;
  bytes.reserve(pixels.size() * 3);
  for (uint32_t p : pixels) {
    // 0x123456 becomes the bytes 0x12, 0x34, 0x56.
    bytes.push_back(static_cast<png_byte>(p >> 16));
    bytes.push_back(static_cast<png_byte>(p >> 8));
    bytes.push_back(static_cast<png_byte>(p));
  }
  return bytes;
}

// libpng reports errors by longjmp; everything with a destructor lives outside.
bool encode_png(std::FILE* f, std::vector<png_byte>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp, so a jump back there does not skip its destructor.
  std::vector<png_bytep> rows(SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) rows[y] = rgb.data() + y * SCREEN_WIDTH * 3;
  // Gives 0 the first time; an error in a libpng call below comes back here with another value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // libpng keeps these pointers rather than the pixels, so `rows` and `rgb` must last until the
  // image is written.
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string write_screen_png(const Screen& screen, const std::filesystem::path& path) {
  std::vector<png_byte> rgb = rgb_rows(screen);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return cannot_write(path, std::strerror(errno));
  if (!encode_png(f.get(), rgb)) return cannot_write(path, "PNG encoding failed");
  // fclose writes out what is still buffered, so a full disk may show only here. release() keeps
  // FileCloser from closing the file a second time.
  if (std::fclose(f.release()) != 0) return cannot_write(path, std::strerror(errno));
  return {};
}

std::string write_screen_raw(const Screen& screen, const std::filesystem::path& path) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return cannot_write(path, std::strerror(errno));
  if (std::fwrite(screen.memory.data(), 1, screen.memory.size(), f.get()) != screen.memory.size())
    return cannot_write(path, std::strerror(errno));
  if (std::fclose(f.release()) != 0) return cannot_write(path, std::strerror(errno));
  return {};
}

std::string write_screen_dump(const Screen& screen, const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // ".PNG" counts as ".png"; any other extension, or none, gives the raw memory.
  return ext == ".png" ? write_screen_png(screen, path) : write_screen_raw(screen, path);
}

std::filesystem::path claim_screenshot_path(const std::filesystem::path& dir) {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "kessamoor-%04d.png", n);
    std::filesystem::path p = dir / name;
    // O_EXCL: the name is ours only if nobody made it first.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      ::close(fd);
      // The empty file stays, and holds the name until the picture is written.
      return p;
    }
    // Only a taken name is worth another try; an error such as a missing directory would meet the
    // next number too.
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace kessamoor
