// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a script file, within bounds: a run never holds more than the text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace kessamoor {

// No script of keys comes near this; /dev/zero or an endless pipe is refused
// once this much has come.
constexpr std::size_t MOST_SCRIPT_BYTES = std::size_t{64} << 20;

struct ScriptFile {
  std::string text;
  std::string error;  // "PATH: cannot read the script: REASON" when it cannot be had
};
ScriptFile read_script_file(const std::filesystem::path& path);

}  // namespace kessamoor
