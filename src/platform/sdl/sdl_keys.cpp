// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"

#include "platform/host/input/host_keys.h"

namespace kessamoor {

// SDL's scancodes are the keys' USB HID usages.
static_assert(SDL_SCANCODE_A == HID_A && SDL_SCANCODE_0 == HID_0 && SDL_SCANCODE_F1 == HID_F1 &&
              SDL_SCANCODE_PRINTSCREEN == HID_PRINTSCREEN && SDL_SCANCODE_UP == HID_UP &&
              SDL_SCANCODE_KP_1 == HID_KP_1 && SDL_SCANCODE_KP_PERIOD == HID_KP_PERIOD &&
              SDL_SCANCODE_LCTRL == HID_LEFT_CTRL && SDL_SCANCODE_RALT == HID_RIGHT_ALT);

// A key's release gets the same press code as its press; handle_key adds SCAN_RELEASE itself.
std::optional<uint8_t> scan_for_sdl_key(const SDL_Keysym& key) {
  // The scancode passes as a HID usage without a table, since the two numberings agree (A is 4 in
  // both); SDL's scancodes stay below 512, so 16 bits hold them.
  return scan_for_host_key(static_cast<uint16_t>(key.scancode), static_cast<uint32_t>(key.sym));
}

}  // namespace kessamoor
