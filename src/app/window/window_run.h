// SPDX-License-Identifier: GPL-3.0-or-later
// One game in a window, for the command line's window mode.
#pragma once

#include "app/command_line.h"

namespace kessamoor {

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript);

// What the window module gives main, under the name kessamoor_window_entry.
using WindowEntry = RunOutcome (*)(const Options&, const std::filesystem::path&,
                                   const TranscriptSink&);
inline constexpr const char* WINDOW_MODULE = "kessamoor-window";

}  // namespace kessamoor
