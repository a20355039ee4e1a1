// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_run.h"

#include <fstream>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/host/read_aloud.h"
#include "platform/host/text_follow.h"
#include "platform/sdl/sdl_platform.h"

namespace kessamoor {

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript) {
  std::ofstream record;
  if (options.record) {
    record.open(*options.record, std::ios::binary);
    if (!record) throw StartupError("cannot write " + options.record->string());
  }
  // Off unless asked for, until F2; it outlives the platform, whose audio thread mixes it.
  ReadAloud read_aloud(options.voice, options.read_aloud);
  SdlPlatform platform({options.scale, options.fullscreen, options.aspect, data_dir,
                        options.record ? &record : nullptr, options.verbose, &read_aloud});
  auto game = std::make_unique<Game>(platform);
  game->transcript = transcript;
  follow_text(*game, [&read_aloud](const TextMoment& m) { read_aloud.take(m); });
  RunOutcome run;
  run.status = run_game(*game);
  run.state_dump = dump_state(*game);
  run.screen = game->screen;
  // The ticks first, as a headless run gives them.
  run.stats = "ticks: " + std::to_string(platform.ticks()) + "\n" + platform.stats_report();
  return run;
}

}  // namespace kessamoor
