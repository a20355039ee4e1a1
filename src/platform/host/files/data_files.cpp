// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/data_files.h"

#include <fstream>
#include <system_error>

namespace kessamoor {

DataFile read_data_file(const std::filesystem::path& dir, std::string_view name) {
  const std::filesystem::path path = dir / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(DATA_FILE_MOST_BYTES);
  // A read that fails part way keeps what came before, as a short file.
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace kessamoor
