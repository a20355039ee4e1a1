// SPDX-License-Identifier: GPL-3.0-or-later
// Picture headers and the two loaders. A file is opened, read with one seek and one
// read of its body, and closed within one call; nothing is reported on failure.
#include "graphics/picture.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "core/state.h"

namespace kessamoor {

namespace {

int16_t read_int16(PictureRef p, std::size_t at) {
  if (p.size() < at + 2) return 0;
  return static_cast<int16_t>(p[at] | (p[at + 1] << 8));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Only plain files are pictures: a directory or a device in a picture's place
// counts as a file that cannot be opened.
File open_picture_file(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return File(std::fopen(file.c_str(), "rb"));
}

}  // namespace

int16_t picture_width(PictureRef p) { return static_cast<int16_t>(read_int16(p, 0) >> 1); }

int16_t picture_height(PictureRef p) { return read_int16(p, 2); }

void set_picture_header(PictureStore p, int16_t width_in_bits, int16_t height) {
  if (p.size() < 4) return;
  const auto w = static_cast<uint16_t>(width_in_bits);
  const auto h = static_cast<uint16_t>(height);
  p[0] = static_cast<uint8_t>(w & 0xFF);
  p[1] = static_cast<uint8_t>(w >> 8);
  p[2] = static_cast<uint8_t>(h & 0xFF);
  p[3] = static_cast<uint8_t>(h >> 8);
}

int16_t load_picture(const std::filesystem::path& file, PictureStore slot) {
  const File f = open_picture_file(file);
  if (!f) return 0;
  uint8_t length_bytes[2] = {};
  if (std::fseek(f.get(), 5, SEEK_SET) != 0 || std::fread(length_bytes, 1, 2, f.get()) != 2)
    return 0;
  const int length = static_cast<int16_t>(length_bytes[0] | (length_bytes[1] << 8));
  if (length < 0 || static_cast<std::size_t>(length) > slot.size()) return 0;
  // A short file fills only the start of the slot; the rest keeps what it held.
  if (length > 0) std::fread(slot.data(), 1, static_cast<std::size_t>(length), f.get());
  return 1;
}

int16_t load_screen_picture(const std::filesystem::path& file, Screen& s) {
  const File f = open_picture_file(file);
  if (!f) return 0;
  // Straight into the screen memory, so the place shows while it is read.
  if (std::fseek(f.get(), FILE_HEADER_BYTES, SEEK_SET) == 0)
    std::fread(s.memory.data(), 1, s.memory.size(), f.get());
  return 1;
}

void measure_figure_frames(GameState& s) {
  s.figure_max_w = -1;
  s.figure_max_h = -1;
  for (const auto& frame : s.figure_frames) {
    if (picture_width(frame) > s.figure_max_w) s.figure_max_w = picture_width(frame);
    if (picture_height(frame) > s.figure_max_h) s.figure_max_h = picture_height(frame);
  }
}

}  // namespace kessamoor
