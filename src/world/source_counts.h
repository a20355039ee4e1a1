// SPDX-License-Identifier: GPL-3.0-or-later
// Changing what lies in the current place: an endless source is never lowered or
// raised.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/state.h"

namespace kessamoor {

inline void add_here(GameState& s, int16_t object, int16_t n) {
  int16_t& count = here(s).object_count[static_cast<std::size_t>(object)];
  if (count != UNLIMITED) count = static_cast<int16_t>(count + n);
}

inline void take_here(GameState& s, int16_t object) { add_here(s, object, -1); }

}  // namespace kessamoor
