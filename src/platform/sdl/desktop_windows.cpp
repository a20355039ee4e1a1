// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows desktop, in place of desktop.cpp's X display: it always has a window
// manager, its connection is never lost, and no request to it ends the program.
#include "platform/sdl/desktop.h"

namespace kessamoor {

bool has_window_manager(SDL_Window*) { return true; }

void survive_lost_display(SDL_Window*) {}

void go_on_after_failed_requests() {}

bool display_lost() { return false; }

bool display_still_there() { return true; }

}  // namespace kessamoor
