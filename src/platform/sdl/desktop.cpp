// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <iostream>

namespace kessamoor {

namespace {

bool failed = false;
int note_failure(Display*, XErrorEvent*) {
  failed = true;
  return 0;
}

// The window that a property of w names, or None.
Window window_property(Display* display, Window w, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &left, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

bool lost = false;
Display* ours = nullptr;

int note_lost(Display*) {
  if (!lost) std::cerr << "kessamoor: the display went away\n";
  lost = true;
  return 0;
}

// Xlib would end the program once this returns, unless it is told otherwise.
void go_on_without(Display*, void*) { lost = true; }

// A request that failed, as one that names a window the window manager took away
// while the game was closing it: no reason to end the program, which Xlib's own
// handler does at once (status 1, the outputs left unwritten).
int go_on_after(Display*, XErrorEvent*) { return 0; }

}  // namespace

void survive_lost_display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  ours = info.info.x11.display;
  XSetIOErrorHandler(note_lost);
  XSetIOErrorExitHandler(ours, go_on_without, nullptr);
}

void go_on_after_failed_requests() { XSetErrorHandler(go_on_after); }

bool display_lost() { return lost; }

bool display_still_there() {
  if (ours && !lost) XSync(ours, False);
  return !lost;
}

// A window manager that follows the desktop conventions names a window of its own
// on the root window, and that window names itself: a name left behind by one that
// has gone names a window that is no more, or one that does not name itself.
bool has_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window named = window_property(display, DefaultRootWindow(display), check);
  if (named == None) return false;
  XSync(display, False);
  failed = false;
  auto* before = XSetErrorHandler(note_failure);
  const Window itself = window_property(display, named, check);
  XSync(display, False);
  XSetErrorHandler(before);
  return !failed && itself == named;
}

}  // namespace kessamoor
