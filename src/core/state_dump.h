// SPDX-License-Identifier: GPL-3.0-or-later
// The game state as name=value lines, one per field.
#pragma once

#include <string>

namespace kessamoor {

struct GameState;

std::string dump_state(const GameState& s);

}  // namespace kessamoor
