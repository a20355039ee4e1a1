// SPDX-License-Identifier: GPL-3.0-or-later
// The window, built as a module of its own that main loads only to play in a
// window: a headless run never maps SDL and the forty libraries it brings.
#include "app/window/window_run.h"

extern "C" KESSAMOOR_MODULE_EXPORT const kessamoor::WindowEntry kessamoor_window_entry =
    &kessamoor::run_in_window;
