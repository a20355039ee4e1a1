// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/screen_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/host/files/output_file.h"
#include "platform/host/os/files.h"

namespace kessamoor {

namespace {

// Packs pixels into PNG bytes, or takes screen memory as it is, and passes the finished bytes to
// write_output_file, whose error line comes back to the caller. A screen goes through
// screen_to_rgb and write_png to encode_png, where libpng appends its output to a string. Apart
// from that, screenshot_dir picks a folder from the environment and user-dirs.dirs, and
// claim_screenshot_path reserves a numbered name in a folder by creating the file empty.
std::string cannot_write(const std::filesystem::path& path, const char* why) {
  return "cannot write " + path.string() + ": " + why;
}

// The io pointer is the string that encode_png gave to png_set_write_fn; libpng calls this many
// times for one picture, so each piece is appended.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void no_flush(png_structp) {}

// libpng reports errors by longjmp; everything with a destructor lives outside.
bool encode_png(std::string& out, std::vector<png_bytep>& rows, int width, int color_type) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in any libpng call below comes back here with a nonzero value. png and info are not
  // assigned after this point, so both still hold good values to destroy; out may then hold part
  // of a PNG, which write_png drops.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(rows.size()), 8,
               color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// 0xAARRGGBB pixels as PNG bytes: RGB, or RGBA when some pixel is not opaque. The
// file is made whole in memory and written in one go.
std::string write_png(std::span<const uint32_t> pixels, int width, int height, bool alpha,
                      const std::filesystem::path& path) {
  const int channels = alpha ? 4 : 3;
  std::vector<png_byte> bytes;
  bytes.reserve(pixels.size() * static_cast<std::size_t>(channels));
  for (uint32_t p : pixels) {
    // The cast keeps the low 8 bits, so 0xFF102030 is stored as 10 20 30, then FF when there is
    // alpha: the byte order PNG wants, whatever the host's own.
    bytes.push_back(static_cast<png_byte>(p >> 16));
    bytes.push_back(static_cast<png_byte>(p >> 8));
    bytes.push_back(static_cast<png_byte>(p));
    if (alpha) bytes.push_back(static_cast<png_byte>(p >> 24));
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // The rows point into bytes, which must not grow or go away until encoding is done. At 320
  // pixels of RGB, row 1 starts at byte 960.
  for (int y = 0; y < height; ++y) rows[y] = bytes.data() + y * width * channels;
  std::string file;
  if (!encode_png(file, rows, width, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB))
    return cannot_write(path, "PNG encoding failed");
  return write_output_file(path, file);
}

}  // namespace

std::string write_screen_png(const Screen& screen, const std::filesystem::path& path) {
  std::vector<uint32_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  screen_to_rgb(screen, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(pixels));
  return write_png(pixels, SCREEN_WIDTH, SCREEN_HEIGHT, false, path);
}

std::string write_argb_png(std::span<const uint32_t> pixels, int width, int height,
                           const std::filesystem::path& path) {
  // write_png works out its row pointers from width and height alone, so a span of another length
  // would send them outside the packed bytes.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width * height))
    return cannot_write(path, "the picture has no size");
  return write_png(pixels, width, height, true, path);
}

std::string write_screen_raw(const Screen& screen, const std::filesystem::path& path) {
  return write_output_file(
      path,
      std::string_view(reinterpret_cast<const char*>(screen.memory.data()), screen.memory.size()));
}

std::string write_screen_dump(const Screen& screen, const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // Taken as unsigned char because tolower is undefined for the negative values a plain char may
  // have.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" ? write_screen_png(screen, path) : write_screen_raw(screen, path);
}

namespace {

// XDG_PICTURES_DIR as user-dirs.dirs sets it: "$HOME/Pictures" or an absolute
// path, one NAME="VALUE" line each; nothing when the file does not set it.
std::optional<std::string> pictures_in_user_dirs(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::optional<std::string> found;
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    if (!line.starts_with(key) || !line.ends_with('"')) continue;
    // A later line replaces an earlier one, so the last setting wins, as it would in a shell. The
    // closing quote is cut off, and $HOME is left for screenshot_dir to expand.
    found = line.substr(key.size(), line.size() - key.size() - 1);
  }
  return found;
}

}  // namespace

std::filesystem::path screenshot_dir(const EnvLookup& env) {
  const char* home_env = env("HOME");
  if (!home_env || *home_env == '\0') return {};
  const std::string home = home_env;
  const char* config_env = env("XDG_CONFIG_HOME");
  const std::filesystem::path config = config_env && *config_env
                                           ? std::filesystem::path(config_env)
                                           : std::filesystem::path(home) / ".config";
  std::optional<std::string> pictures = pictures_in_user_dirs(config / "user-dirs.dirs");
  if (!pictures && env("XDG_PICTURES_DIR")) pictures = env("XDG_PICTURES_DIR");
  // The 5 is the length of "$HOME": with a home of /home/u, "$HOME/Pictures" becomes
  // /home/u/Pictures.
  if (pictures && pictures->starts_with("$HOME")) pictures = home + pictures->substr(5);
  std::error_code ec;
  // A relative path, or a folder that is not there, falls through to the home directory.
  if (pictures && pictures->starts_with('/') && std::filesystem::is_directory(*pictures, ec))
    return *pictures;
  return home;
}

ScreenshotName claim_screenshot_path(const std::filesystem::path& dir) {
  const auto cannot = [&dir](const char* why) {
    return ScreenshotName{{}, "cannot write a screenshot in " + dir.string() + ": " + why};
  };
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "kessamoor-%04d.png", n);
    std::filesystem::path p = dir / name;
    // O_EXCL: the name is ours only if nobody made it first.
    const int fd = create_new_file(p);
    if (fd >= 0) {
      // Only the name is wanted: the empty file stays behind to hold it while the descriptor is
      // closed.
      close_file(fd);
      return {p, {}};
    }
    // Only a taken name is worth another try; a missing or read-only folder would refuse all the
    // others too.
    if (errno != EEXIST) return cannot(std::strerror(errno));
  }
  return cannot("every name up to kessamoor-9999.png is taken");
}

}  // namespace kessamoor
