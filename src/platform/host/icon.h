// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a frame of Nirra's walking figure in the colours of the title
// screen, drawn by the game's own picture code, colour 0 transparent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kessamoor {

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row; empty: no icon
};

// The figure's frame from DATA_DIR, each pixel a block of scale x scale, centred
// on a square canvas of size (0: just big enough).
Icon make_icon(const std::filesystem::path& data_dir, int scale = 1, int size = 0);

}  // namespace kessamoor
