// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on damaged pictures: the game's own picture files with a few fields
// of their headers changed, a byte changed or the file cut short, then a game
// played from the rest of the bytes as fuzz_game plays it. Whatever the loader
// accepts must be safe to draw, move, save under and hit-test: the game plays on
// to its end or its tick limit, and the sanitizers see every byte it touches.
//   byte 0        the level and the shelter
//   byte 1        how many damages (1 to 4), then 4 bytes each:
//                 file, what (a header field, a byte, a cut), and a 16-bit value
//   the rest      the commands, two bytes each
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "fuzz_support.h"
#include "game_script.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/files/data_files.h"
#include "platform/host/keep/script.h"

namespace {

using Files = std::map<std::string, std::vector<uint8_t>, std::less<>>;

// The game's own pictures, read once.
const Files& game_pictures() {
  static const Files files = [] {
    Files f;
    for (const auto& e : std::filesystem::directory_iterator(KESSAMOOR_DATA_DIR)) {
      const std::string name = e.path().filename().string();
      const std::string ext = e.path().extension().string();
      if (ext != ".PIC" && ext != ".BPK") continue;
      if (kessamoor::DataFile bytes = kessamoor::read_data_file(KESSAMOOR_DATA_DIR, name))
        f.emplace(name, std::move(*bytes));
    }
    return f;
  }();
  return files;
}

// One damage to one file: a 16-bit header field (the body's length, the picture's
// width or height), a byte anywhere, or the file cut short.
void damage(Files& files, const uint8_t* d) {
  auto file = files.begin();
  std::advance(file, d[0] % files.size());
  std::vector<uint8_t>& bytes = file->second;
  if (bytes.empty()) return;
  const auto value = static_cast<uint16_t>(d[2] | (d[3] << 8));
  switch (d[1] % 3) {
    case 0: {
      const std::size_t at = 5 + 2 * ((d[1] / 3) % 3);
      if (at + 1 < bytes.size()) {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
      }
      break;
    }
    case 1:
      bytes[value % bytes.size()] = d[1];
      break;
    default:
      bytes.resize(value % bytes.size());
      break;
  }
}

// The headless platform with the damaged pictures in place of the data directory.
class DamagedPictures : public kessamoor::HeadlessPlatform {
 public:
  DamagedPictures(std::string_view script, const Files& files)
      : HeadlessPlatform(script, "fuzz.script", MAX_TICKS), files_(files) {}
  kessamoor::DataFile read_data(std::string_view name) override {
    const auto f = files_.find(name);
    if (f == files_.end()) return std::nullopt;
    return f->second;
  }

 private:
  // Long enough for any game these bytes make.
  static constexpr uint32_t MAX_TICKS = 400'000;
  const Files& files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t damages = 1 + data[1] % 4;
  if (size < 2 + 4 * damages) return 0;
  Files files = game_pictures();
  for (std::size_t i = 0; i < damages; ++i) damage(files, data + 2 + 4 * i);
  std::string script = kessamoor::fuzz::opening(1 + data[0] % 3, (data[0] / 3) % 2 == 1);
  for (std::size_t i = 2 + 4 * damages; i + 1 < size; i += 2)
    kessamoor::fuzz::command(script, data[i], data[i + 1]);
  kessamoor::fuzz::check(kessamoor::check_script(script, "fuzz.script").empty(),
                         "the script reads");
  DamagedPictures platform(script, files);
  auto game = std::make_unique<kessamoor::Game>(platform);
  const int status = kessamoor::run_game(*game);
  kessamoor::fuzz::check(status == 0 || status == 3, "the game plays to its end or its limit");
  return 0;
}
