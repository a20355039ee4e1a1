// SPDX-License-Identifier: GPL-3.0-or-later
// The anchor of the window's start-up and memory: the least an SDL2 program does
// to show one frame in a window of the game's size, through the same window
// surface the game draws into (no renderer, no OpenGL). It stays open until it is
// closed or sent SIGTERM, then prints how long after the process started its frame
// was shown and the most memory it held by then and in all.
//
//   kessamoor_bare_window [--scale N]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/os/run_stats.h"

int main(int argc, char** argv) {
  int scale = 4;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--scale") == 0) scale = std::max(1, std::atoi(argv[i + 1]));
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                       240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0xAA));
  SDL_UpdateWindowSurface(window);
  const double first_frame_ms = kessamoor::ms_since_process_start();
  const double first_frame_mb = kessamoor::peak_resident_mb();
  for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
  }
  std::fprintf(stderr,
               "first frame: %.1f ms after start\npeak resident memory at the first frame: %.1f "
               "MB\npeak resident memory: %.1f MB\n",
               first_frame_ms, first_frame_mb, kessamoor::peak_resident_mb());
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
