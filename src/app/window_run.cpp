// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_run.h"

#include <fstream>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/sdl/sdl_platform.h"

namespace kessamoor {

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript) {
  std::ofstream record;
  if (options.record) {
    record.open(*options.record, std::ios::binary);
    if (!record) throw StartupError("cannot write " + options.record->string());
  }
  SdlPlatform platform({options.scale, options.fullscreen, options.aspect, data_dir,
                        options.record ? &record : nullptr, options.verbose});
  auto game = std::make_unique<Game>(platform);
  game->transcript = transcript;
  RunOutcome run;
  run.status = run_game(*game);
  run.state_dump = dump_state(*game);
  run.screen = game->screen;
  // The ticks first, as a headless run gives them.
  run.stats = "ticks: " + std::to_string(platform.ticks()) + "\n" + platform.stats_report();
  return run;
}

}  // namespace kessamoor
