// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: Nirra's head (art/icon.art) in the colours she has in the
// places, drawn by the game's own picture code, colour 0 transparent. The window
// and the desktop's icon theme show the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kessamoor {

// The icon's picture in the data directory (art/icon.art), and the most bytes the
// picture compiler lets it have.
inline constexpr const char* ICON_PICTURE = "ICON.PIC";
inline constexpr std::size_t ICON_PICTURE_BYTES = 700;

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row; empty: no icon
};

// The icon's picture from DATA_DIR, each pixel a block of scale x scale, centred
// on a square canvas of size (0: just big enough).
Icon make_icon(const std::filesystem::path& data_dir, int scale = 1, int size = 0);

}  // namespace kessamoor
