// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/harness.h"

#include <memory>

#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/script.h"
#include "platform/host/speech/text_follow.h"
#include "text/catalogue.h"

namespace kessamoor {

HarnessResult run_headless(std::string_view script_text, std::string_view script_name,
                           const HarnessOptions& options) {
  HarnessResult result;
  // Read through once first, so that a bad line stops the run before it begins.
  result.error = check_script(script_text, script_name);
  if (!result.error.empty()) {
    result.status = 2;
    return result;
  }
  HeadlessPlatform platform(script_text, script_name, options.max_ticks, options.data_dir);
  auto game = std::make_unique<Game>(platform);
  // The script's own language unless one is asked for.
  game->catalogue =
      find_catalogue(options.language.empty() ? script_language(script_text) : options.language);
  game->transcript = [&result](std::string_view line) { result.transcript.emplace_back(line); };
  if (options.read_aloud)
    follow_text(*game, [&result](const TextMoment& m) { result.text.push_back(m); });
  result.status = run_game(*game);
  result.state_dump = dump_state(*game);
  result.screen = game->screen;
  result.speaker = platform.speaker_events();
  result.screens_printed = platform.screens_printed();
  result.ticks = platform.ticks();
  result.error = platform.error();
  return result;
}

}  // namespace kessamoor
