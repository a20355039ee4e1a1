// One game in a window, for the command line's window mode.
#pragma once

#include "platform/command_line.h"

namespace kessamoor {

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript);

}  // namespace kessamoor
