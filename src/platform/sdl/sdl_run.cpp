/*
 * Plays one game to its end on an SDL platform and gathers its exit status, state dump and last
 * screen, whether game_main returns or a ProgramEnd is thrown.
 */
#include "platform/sdl/sdl_run.h"

#include <memory>

#include "game/flow.h"
#include "game/game.h"
#include "game/state_dump.h"
#include "platform/sdl/sdl_platform.h"

namespace kessamoor {

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript) {
  SdlPlatform platform({options.scale, options.fullscreen, options.aspect, data_dir});
  // Made after platform, so it is destroyed before it.
  auto game = std::make_unique<Game>(platform, data_dir);
  game->transcript = transcript;
  RunOutcome run;
  try {
    run.status = game_main(*game);
  } catch (const ProgramEnd& end) {
    run.status = end.status;
  }
  run.state_dump = dump_state(*game);
  run.screen = game->screen;
  return run;
}

}  // namespace kessamoor
