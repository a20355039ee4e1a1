// SPDX-License-Identifier: GPL-3.0-or-later
// Host key events to PC scan codes. Letters and punctuation come by the character
// the player's layout prints on the key, turned into that character's key on the US
// table; Esc, Enter, the arrows, the keypad, the function keys, PrtSc and the
// modifiers come by their position.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace kessamoor {

// The press code of the key, or nothing for a key the PC keyboard does not have.
std::optional<uint8_t> scan_for_sdl_key(const SDL_Keysym& key);

// Shift, Ctrl and Alt: keys whose auto-repeat tells the game nothing.
bool is_modifier_scan(uint8_t scan);

}  // namespace kessamoor
