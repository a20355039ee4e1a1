// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: .PIC sprites into fixed slots, .BPK places into screen memory.
#pragma once

#include <cstdint>
#include <filesystem>

#include "graphics/screen.h"

namespace kessamoor {

struct GameState;

constexpr int FILE_HEADER_BYTES = 7;

// 1 if the file was opened and its length accepted (the slot then holds its body),
// 0 otherwise (the slot is unchanged).
int16_t load_picture(const std::filesystem::path& file, PictureStore slot);
// 1 if the file was opened; up to 16384 bytes go straight into the screen memory.
int16_t load_screen_picture(const std::filesystem::path& file, Screen& s);

// figure_max_w and figure_max_h: the largest width and height over the six
// figure frames; worked out after every load of the frames.
void measure_figure_frames(GameState& s);

}  // namespace kessamoor
