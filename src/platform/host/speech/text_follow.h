// SPDX-License-Identifier: GPL-3.0-or-later
// Read-aloud follows the game's text from outside the game: the transcript's lines
// and the window's clears and questions, each with the tick of the game's clock it
// happened at. Reading the clock changes nothing, so the game runs as without it.
#pragma once

#include <functional>

#include "core/game.h"
#include "platform/host/speech/speech_queue.h"

namespace kessamoor {

// From now on `take` hears of every line (after the transcript, if any, has it),
// every clear and every question.
void follow_text(Game& g, std::function<void(const TextMoment&)> take);

}  // namespace kessamoor
