// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: .PIC sprites into fixed slots, .BPK places into screen memory.
#pragma once

#include <cstdint>

#include "core/platform.h"
#include "graphics/draw.h"

namespace kessamoor {

struct GameState;

constexpr int FILE_HEADER_BYTES = 7;

// 1 if there is a file and its length field is accepted (the slot then holds its
// body, as much of it as the file has), 0 otherwise (the slot is unchanged).
int16_t load_picture(const DataFile& file, PictureStore slot);
// 1 if there is a file; the bytes after its header, up to 16384, go straight into
// the screen memory.
int16_t load_screen_picture(const DataFile& file, Screen& s);

// figure_max_w and figure_max_h: the largest width and height over the six
// figure frames; worked out after every load of the frames.
void measure_figure_frames(GameState& s);

}  // namespace kessamoor
