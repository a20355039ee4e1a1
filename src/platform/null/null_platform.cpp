// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/null_platform.h"

#include <utility>

#include "platform/host/files/data_files.h"
#include "platform/host/os/stop_signals.h"

namespace kessamoor {

NullPlatform::NullPlatform(std::filesystem::path data_dir, uint32_t max_ticks)
    : data_dir_(std::move(data_dir)), max_ticks_(max_ticks) {}

DataFile NullPlatform::read_data(std::string_view name) { return read_data_file(data_dir_, name); }

// With no keys the game waits at its first question for ever: the run ends at the
// tick limit (status 3), at the clock's last tick, or when a signal asks it to stop.
void NullPlatform::idle() {
  if (const int signal = stop_signal()) throw ProgramEnd{128 + signal};
  if (clock_ >= (max_ticks_ != 0 ? max_ticks_ : UINT32_MAX)) throw ProgramEnd{3};
  ++clock_;
}

}  // namespace kessamoor
