// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/files/data_files.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace kessamoor {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

DataFile read_data_file(const std::filesystem::path& dir, std::string_view name) {
  const std::filesystem::path path = dir / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const File f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes(DATA_FILE_MOST_BYTES);
  // A read that fails part way keeps what came before, as a short file.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
  return bytes;
}

}  // namespace kessamoor
