// SPDX-License-Identifier: GPL-3.0-or-later
// Picture headers and the two loaders. The loaders take a file's bytes as the
// platform hands them over; nothing is reported on failure.
#include "graphics/picture.h"

#include <algorithm>
#include <array>

#include "core/state.h"

namespace kessamoor {

namespace {

int16_t read_int16(PictureRef p, std::size_t at) {
  if (p.size() < at + 2) return 0;
  return static_cast<int16_t>(p[at] | (p[at + 1] << 8));
}

// The bytes of a file from offset `at`, at most `most` of them.
std::span<const uint8_t> body_of(const std::vector<uint8_t>& file, std::size_t at,
                                 std::size_t most) {
  if (file.size() <= at) return {};
  return std::span(file).subspan(at, std::min(file.size() - at, most));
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

namespace {

// A picture of negative width or height has no shape to draw, save under or
// touch: it is refused, as a negative length is. The header is the one the slot
// would hold, the body's bytes over what it held before (a body of no bytes
// changes nothing and is taken).
bool has_a_size(std::span<const uint8_t> body, PictureRef slot) {
  std::array<uint8_t, 4> header{};
  for (std::size_t i = 0; i < header.size() && i < slot.size(); ++i)
    header[i] = i < body.size() ? body[i] : slot[i];
  return picture_width(header) >= 0 && picture_height(header) >= 0;
}

}  // namespace

int16_t load_picture(const DataFile& file, PictureStore slot) {
  if (!file || file->size() < FILE_HEADER_BYTES) return 0;
  const int length = static_cast<int16_t>((*file)[5] | ((*file)[6] << 8));
  if (length < 0 || static_cast<std::size_t>(length) > slot.size()) return 0;
  // A short file fills only the start of the slot; the rest keeps what it held.
  const auto body = body_of(*file, FILE_HEADER_BYTES, static_cast<std::size_t>(length));
  if (!body.empty() && !has_a_size(body, slot)) return 0;
  std::copy(body.begin(), body.end(), slot.begin());
  return 1;
}

int16_t load_screen_picture(const DataFile& file, Screen& s) {
  if (!file) return 0;
  // Straight into the screen memory: a short file leaves the rest as it was.
  const auto body = body_of(*file, FILE_HEADER_BYTES, s.memory.size());
  std::copy(body.begin(), body.end(), s.memory.begin());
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
