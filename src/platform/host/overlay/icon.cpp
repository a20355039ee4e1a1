// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/overlay/icon.h"

#include <algorithm>
#include <array>

#include "graphics/draw.h"
#include "graphics/picture.h"
#include "platform/host/files/data_files.h"

namespace kessamoor {

// Draws the icon picture on a game screen, then copies it enlarged into a square of pixels. Going
// through the screen gives it the game's own palette. An unreadable picture, a size beyond the
// screen or a scale below 1 gives an empty icon.
Icon make_icon(const std::filesystem::path& data_dir, int scale, int size) {
  std::array<uint8_t, ICON_PICTURE_BYTES> frame{};
  if (data_dir.empty() || !load_picture(read_data_file(data_dir, ICON_PICTURE), frame)) return {};
  const int w = picture_width(frame), h = picture_height(frame);
  if (w <= 0 || h <= 0 || w > SCREEN_WIDTH || h > SCREEN_HEIGHT || scale < 1) return {};
  Screen s;
  set_palette(s, 0, 1, 0);  // light green, light red and yellow
  draw_picture(s, frame, 0, 0, DRAW_COPY);
  const std::array<uint32_t, 4> colours = shown_colours(s);
  Icon icon;
  // For a 24 x 16 picture at scale 2 and size 64, the side is 64, left 8 and top 16.
  icon.width = icon.height = std::max({size, w * scale, h * scale});
  icon.pixels.assign(static_cast<std::size_t>(icon.width * icon.height), 0);
  const int left = (icon.width - w * scale) / 2, top = (icon.height - h * scale) / 2;
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) {
      uint8_t v = get_pixel(s, x / scale, y / scale);
      if (v != 0)
        icon.pixels[static_cast<std::size_t>((top + y) * icon.width + left + x)] =
            0xFF000000u | colours[v];
    }
  return icon;
}

}  // namespace kessamoor
