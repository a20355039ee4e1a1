// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's key events to PC scan codes, through the keys every host shares (host_keys.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/host/input/host_keys.h"

namespace kessamoor {

// The press code of the key, or nothing for a key the PC keyboard does not have.
std::optional<uint8_t> scan_for_sdl_key(const SDL_Keysym& key);

}  // namespace kessamoor
