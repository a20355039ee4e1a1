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

// How the kept game's keys came out, when the game ended before going on live.
enum class Replay { WENT_ON, ENDED, KEYS_LEFT, TOO_LONG, STOPPED };

struct Played {
  int status = 0;
  Replay replay = Replay::WENT_ON;
};

Replay how_replay_ended(const ContinuedPlatform& continued, int status) {
  if (continued.live()) return Replay::WENT_ON;
  // 3: the clock ran out (MOST_KEPT_TICKS); a signal to stop says nothing of the keys.
  if (status == 3) return Replay::TOO_LONG;
  if (status != 0) return Replay::STOPPED;
  return continued.keys_left() ? Replay::KEYS_LEFT : Replay::ENDED;
}

Played play_once(LivePlatform& live, GameKeeper& keeper, const KeptRun& run) {
  std::vector<std::string> held;
  bool holding = !keeper.replay().empty();
  std::optional<ContinuedPlatform> continued;
  if (holding)
    continued.emplace(live, keeper.replay(), keeper.replay_name(), [&] {
      holding = false;
      for (const std::string& line : held)
        if (run.transcript) run.transcript(line);
      if (run.went_on) run.went_on();
      keeper.went_on();
    });
  Platform& platform = continued ? static_cast<Platform&>(*continued) : live;
  auto game = std::make_unique<Game>(platform);
  // Lines are held only for a transcript, so that a long journal played again
  // holds none.
  game->transcript = [&](std::string_view line) {
    if (!run.transcript) return;
    if (holding)
      held.emplace_back(line);
    else
      run.transcript(line);
  };
  if (run.prepare) run.prepare(*game, [&] { return holding; });
  Played p;
  p.status = run_game(*game);
  if (continued) p.replay = how_replay_ended(*continued, p.status);
  if (run.ended) run.ended(*game, platform);
  return p;
}

}  // namespace

int play_kept(LivePlatform& live, GameKeeper& keeper, const KeptRun& run) {
  const Played played = play_once(live, keeper, run);
  switch (played.replay) {
    case Replay::WENT_ON:
    case Replay::STOPPED:
      return played.status;
    case Replay::ENDED:
      keeper.replay_ended();
      break;
    case Replay::KEYS_LEFT:
      keeper.replay_failed("the game ended before its last key");
      break;
    case Replay::TOO_LONG:
      keeper.replay_failed("its clock goes past a week of play");
      break;
  }
  return play_once(live, keeper, run).status;
}

}  // namespace kessamoor
