// SPDX-License-Identifier: GPL-3.0-or-later
// The anchors of the window's idle figures: the least an SDL2 program can do to
// show a changing 320x200 picture in the game's window at a given frame rate,
// sleeping between frames (the floor), or polling without ever sleeping as a
// naive port does (the ceiling, --busy). It asks for the renderer the same way
// the game does, so that SDL_RENDER_DRIVER switches both alike.
//
//   kessamoor_window_anchor [--fps F] [--scale N] [--seconds S] [--busy]
//
// At exit it prints the frames presented and how long after the process started
// the first one was shown.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/host/os/run_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  double fps = 1193182.0 / 65536.0;  // one frame a tick
  int scale = 4;
  double seconds = 0;  // 0: until the window is closed
  bool busy = false;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "0";
    if (a == "--busy") {
      o.busy = true;
      continue;
    }
    if (a == "--fps") o.fps = std::atof(value);
    if (a == "--scale") o.scale = std::atoi(value);
    if (a == "--seconds") o.seconds = std::atof(value);
    ++i;
  }
  if (o.fps <= 0) o.fps = 1;
  if (o.scale < 1) o.scale = 1;
  return o;
}

// A bar that moves one pixel a frame: every frame has something new to show.
void paint(std::vector<uint32_t>& pixels, int frame) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      pixels[static_cast<std::size_t>(y * 320 + x)] =
          (x + frame) % 320 < 8 ? 0xFFFFFF55u : 0xFF0000AAu;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_anchor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        320 * o.scale, 240 * o.scale, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, 320, 200)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "window_anchor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint32_t> pixels(320 * 200);
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / o.fps));
  const auto start = Clock::now();
  const auto end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  auto next = start;
  int frames = 0;
  double first_frame_ms = 0;
  for (bool open = true; open;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) open = false;
    const auto now = Clock::now();
    if (o.seconds > 0 && now >= end) break;
    if (now >= next) {
      paint(pixels, frames);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), 320 * 4);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      if (frames++ == 0) first_frame_ms = kessamoor::ms_since_process_start();
      next += period;
    } else if (!o.busy) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
      if (SDL_WaitEventTimeout(&event, static_cast<int>(left) + 1) && event.type == SDL_QUIT)
        open = false;
    }
  }
  std::fprintf(stderr, "frames presented: %d\nfirst frame: %.1f ms after start\n", frames,
               first_frame_ms);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
