// SPDX-License-Identifier: GPL-3.0-or-later
// A whole headless game that keeps its Game afterwards, so that a test can look at
// the picture slots, the screen and the state it ended with; and a copy of the
// game's pictures in a directory of its own, for a test to spoil.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/script.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace kessamoor::testing {

struct PlayedGame {
  int status = -1;  // 0 the script ran out or the game ended, 3 out of ticks
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  std::vector<std::string> transcript;

  bool said(std::string_view line) const { return testing::said(transcript, line); }
};

// P: HeadlessPlatform or one made from it, built from the script's steps, the
// tick limit and the data directory; prepare sees it with the game before the
// game starts.
template <class P = HeadlessPlatform>
PlayedGame play_game(std::string_view script, const std::filesystem::path& data, uint32_t max_ticks,
                     const std::function<void(P&, Game&)>& prepare = {}) {
  PlayedGame r;
  Script s = parse_script(script, "test.script");
  if (!s.ok()) {
    r.transcript.push_back(s.error);
    return r;
  }
  auto platform = std::make_unique<P>(std::move(s.steps), max_ticks, data);
  r.game = std::make_unique<Game>(*platform);
  r.game->transcript = [&r](std::string_view line) { r.transcript.emplace_back(line); };
  if (prepare) prepare(*platform, *r.game);
  r.platform = std::move(platform);
  try {
    r.status = game_main(*r.game);
  } catch (const ProgramEnd& end) {
    r.status = end.status;
  }
  r.game->transcript = nullptr;
  return r;
}

// The game's picture files, copied.
class PictureCopy {
 public:
  PictureCopy() {
    for (const auto& e : std::filesystem::directory_iterator(KESSAMOOR_DATA_DIR)) {
      const auto ext = e.path().extension();
      if (ext == ".PIC" || ext == ".BPK")
        std::filesystem::copy_file(e.path(), dir_.path() / e.path().filename());
    }
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

 private:
  TempDir dir_;
};

}  // namespace kessamoor::testing
