// SPDX-License-Identifier: GPL-3.0-or-later
// A game played on a person's platform (the window, the page). A kept game is
// first brought back by its keys, unseen; the lines it shows meanwhile wait until
// the platform takes over, so that keys that do not bring the game back leave no
// lines behind. Those keys are put aside, and a new game is played instead.
#pragma once

#include <functional>
#include <string_view>

#include "core/game.h"
#include "platform/host/keep/journal_keeper.h"
#include "platform/host/keep/live_platform.h"

namespace kessamoor {

struct KeptRun {
  // Each line of the transcript as the platform shows it.
  std::function<void(std::string_view)> transcript;
  // The kept game is back where it was, its held lines given.
  std::function<void()> went_on;
  // Before a game starts: more that follows it. held() tells whether what it
  // shows is still being played again unseen.
  std::function<void(Game&, const std::function<bool()>& held)> prepare;
  // The game has ended, on the platform it ended on.
  std::function<void(Game&, Platform&)> ended;
};

// The game's status as run_game gives it.
int play_kept(LivePlatform& live, GameKeeper& keeper, const KeptRun& run);

}  // namespace kessamoor
