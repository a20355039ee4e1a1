// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kept/kept_run.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kept/continued_platform.h"
#include "flow/flow.h"

namespace kessamoor {

namespace {

struct Played {
  int status = 0;
  bool went_on = true;  // false: a kept game ended before its keys were used up
};

Played play_once(LivePlatform& live, const std::vector<ScriptStep>& replay, const KeptRun& run) {
  std::vector<std::string> held;
  bool holding = !replay.empty();
  std::optional<ContinuedPlatform> continued;
  if (holding)
    continued.emplace(live, replay, [&] {
      holding = false;
      for (const std::string& line : held)
        if (run.transcript) run.transcript(line);
      if (run.went_on) run.went_on();
    });
  Platform& platform = continued ? static_cast<Platform&>(*continued) : live;
  auto game = std::make_unique<Game>(platform);
  game->transcript = [&](std::string_view line) {
    if (holding)
      held.emplace_back(line);
    else if (run.transcript)
      run.transcript(line);
  };
  if (run.prepare) run.prepare(*game, [&] { return holding; });
  Played p;
  p.status = run_game(*game);
  p.went_on = !continued || continued->live();
  if (run.ended) run.ended(*game, platform);
  return p;
}

}  // namespace

int play_kept(LivePlatform& live, GameKeeper& keeper, const KeptRun& run) {
  Played played = play_once(live, keeper.replay(), run);
  if (!played.went_on) {
    keeper.replay_failed("the game ended before its last key");
    played = play_once(live, keeper.replay(), run);
  }
  return played.status;
}

}  // namespace kessamoor
