// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_run.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/continued_platform.h"
#include "app/game_keeper.h"
#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/host/output_file.h"
#include "platform/host/read_aloud.h"
#include "platform/host/stop_signals.h"
#include "platform/host/text_follow.h"
#include "platform/sdl/sdl_platform.h"

namespace kessamoor {

namespace {

// One game on the platform; a kept game first plays its keys again. The lines it
// shows meanwhile wait until the window takes over: keys that do not bring the
// game back leave no lines behind.
struct Played {
  RunOutcome run;
  bool went_on = true;  // false: a kept game ended before its keys were used up
};

Played play(SdlPlatform& window, GameKeeper& keeper, std::ostream* record,
            const TranscriptSink& transcript, ReadAloud& read_aloud) {
  std::vector<std::string> held;
  bool holding = !keeper.replay().empty();
  std::optional<ContinuedPlatform> continued;
  if (holding)
    continued.emplace(window, keeper.replay(), [&] {
      holding = false;
      // The game is back where it was: the voice says the screen of text it shows.
      read_aloud.repeat(window.ticks());
      for (const std::string& line : held)
        if (transcript) transcript(line);
      // A recording made of a game that goes on starts with the keys that brought it back.
      if (record) *record << keeper.replayed_text() << std::flush;
    });
  Platform& platform = continued ? static_cast<Platform&>(*continued) : window;
  auto game = std::make_unique<Game>(platform);
  game->transcript = [&](std::string_view line) {
    if (holding)
      held.emplace_back(line);
    else if (transcript)
      transcript(line);
  };
  // The voice reads what the window shows, not the keys played again.
  follow_text(*game, [&](const TextMoment& m) { read_aloud.take(m, !holding); });
  Played p;
  p.run.status = run_game(*game);
  p.went_on = !continued || continued->live();
  p.run.state_dump = dump_state(*game);
  p.run.screen = game->screen;
  // The ticks first, as a headless run gives them.
  p.run.stats = "ticks: " + std::to_string(platform.ticks()) + "\n" + window.stats_report();
  return p;
}

}  // namespace

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript) {
  // A hang-up ends the game as a closed window does (SDL makes SIGTERM and SIGINT
  // a close). Here, in the module that plays the game, whose copy of the flag the
  // window reads.
  catch_stop_signals({SIGHUP});
  // Written key by key as the game goes, and put in place when it is over; a write
  // that fails is said at once.
  std::optional<OutputFileStream> record;
  if (options.record) {
    record.emplace(*options.record,
                   [](const std::string& error) { std::cerr << "kessamoor: " << error << "\n"; });
    if (!record->file().ok()) throw StartupError(record->file().error());
  }
  std::ostream* recording = record ? &*record : nullptr;
  GameKeeper keeper(state_dir(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), options.new_game,
                    std::cerr);
  // Off unless asked for, until F2; it outlives the platform, whose audio thread mixes it.
  ReadAloud read_aloud(options.voice, options.read_aloud);
  WindowOptions window_options{options.scale, options.fullscreen, options.aspect, data_dir,
                               recording,     options.verbose,    &read_aloud};
  window_options.journal = keeper.journal();
  SdlPlatform window(window_options);
  Played played = play(window, keeper, recording, transcript, read_aloud);
  if (!played.went_on) {
    keeper.replay_failed("the game ended before its last key");
    played = play(window, keeper, recording, transcript, read_aloud);
  }
  keeper.finish(window.closed());
  // A record that could not be written has said so as it happened.
  if (record && !record->file().ok()) {
    played.run.status = 1;
  } else if (record && !record->file().commit()) {
    std::cerr << "kessamoor: " << record->file().error() << "\n";
    played.run.status = 1;
  }
  return played.run;
}

}  // namespace kessamoor
