// Picture files: .PIC sprites into fixed slots, .BPK places into screen memory.
#pragma once

#include <cstdint>
#include <filesystem>

#include "graphics/screen.h"

namespace kessamoor {

constexpr int FILE_HEADER_BYTES = 7;

// 1 if the file was opened and its length accepted (the slot then holds its body),
// 0 otherwise (the slot is unchanged).
int16_t load_picture(const std::filesystem::path& file, PictureStore slot);
// 1 if the file was opened; up to 16384 bytes go straight into the screen memory.
int16_t load_screen_picture(const std::filesystem::path& file, Screen& s);

}  // namespace kessamoor
