// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a PNG back with libpng, for tests that check what was written.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kessamoor::testing {

struct PngImage {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row; empty when unreadable
};

inline PngImage read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  PngImage out{image.width, image.height, {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    out.pixels.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  return out;
}

}  // namespace kessamoor::testing
