// SPDX-License-Identifier: GPL-3.0-or-later
// The data files on the host's disk: what the headless and the window backends
// hand the game through Platform::read_data.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "core/platform.h"

namespace kessamoor {

// No picture file is longer than this; the rest of a longer file is never read.
constexpr std::size_t DATA_FILE_MOST_BYTES = 65536;

// The file NAME in DIR as Platform::read_data promises it. Only plain files count:
// a directory or a device in a picture's place is a file that cannot be opened.
DataFile read_data_file(const std::filesystem::path& dir, std::string_view name);

}  // namespace kessamoor
