// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop around the window does for it.
#pragma once

#include <SDL.h>

namespace kessamoor {

// Whether a window manager looks after the window, and so can make it full screen
// when asked. A bare X display has none: there the window must cover the screen
// itself. Any other kind of display is taken to have one.
bool has_window_manager(SDL_Window* window);

// The display going away (the X server killed, or its session ended) is noted, said
// in one line, and the program goes on with every X call doing nothing, instead of
// being ended by Xlib on the spot: the game then ends as a hang-up ends it.
void survive_lost_display(SDL_Window* window);
// A request that fails (a window already gone as the game closes) does not end the
// program either. Set before SDL's video starts: SDL keeps the handler it found and
// puts it back as it quits, just before its last connection sends what it still
// holds (a wakeup for the window just destroyed).
void go_on_after_failed_requests();
bool display_lost();
// Asks the display, and tells whether it answered. SDL keeps connections of its own
// to it, on which Xlib would still end the program.
bool display_still_there();

}  // namespace kessamoor
