// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop around the window does for it.
#pragma once

#include <SDL.h>

namespace kessamoor {

// Whether a window manager looks after the window, and so can make it full screen
// when asked. A bare X display has none: there the window must cover the screen
// itself. Any other kind of display is taken to have one.
bool has_window_manager(SDL_Window* window);

}  // namespace kessamoor
