// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/text_follow.h"

#include <memory>
#include <string>

namespace kessamoor {

// Turns calls of the game's two text hooks into TextMoments stamped with the current tick; both
// hooks hold g by reference, so g must not move afterwards.
void follow_text(Game& g, std::function<void(const TextMoment&)> take) {
  // Shared, so that both hooks call one object and any state it keeps.
  auto shared = std::make_shared<std::function<void(const TextMoment&)>>(std::move(take));
  g.transcript = [&g, shared, transcript = std::move(g.transcript)](std::string_view line) {
    if (transcript) transcript(line);
    (*shared)({TextMoment::line, g.platform.ticks(), std::string(line)});
  };
  g.text_event = [&g, shared](TextEvent event) {
    const auto kind = event == TextEvent::WINDOW_CLEARED ? TextMoment::window_cleared
                                                         : TextMoment::question_asked;
    (*shared)({kind, g.platform.ticks(), {}});
  };
}

}  // namespace kessamoor
