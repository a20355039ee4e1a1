// SPDX-License-Identifier: GPL-3.0-or-later
// The calls from the game's side into the page (page.js). Only these and the
// exports in web_main.cpp cross between the two.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/draw.h"
#include "platform/host/overlay/overlay.h"

namespace kessamoor {

// The page's canvas, drawn anew whenever the screen, or the port's panels over it,
// differ from what it shows.
class WebCanvas {
 public:
  void show(const Screen& screen, const Overlay::View& view = {});
  bool shows(const Screen& screen, const Overlay::View& view) const;

 private:
  Screen shown_{};
  Overlay::View shown_view_;
  bool valid_ = false;
  std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> pixels_{};  // RGBA bytes, as ImageData
};

// Milliseconds since the page began (performance.now()).
double page_now_ms();
// Hands the browser its turn until `ms` have passed or a key comes.
void page_wait(double ms);
// Hands the browser its turn until the next animation frame.
void page_next_frame();
// One line on the browser's console, as it is.
void page_log(std::string_view line);
// A line for the player, on the page (and its console).
void page_tell(std::string_view line);
// The run is over with this status: the page says so.
void page_ended(int status);
// A passing line for the player, on the page's line under the picture for ms.
void page_notice(std::string_view line, uint64_t ms);
// The screen as a PNG the browser saves (Ctrl+PrtSc).
void page_save_screen();
// A line waits for the page's voice (kessamoor_next_line takes it).
void page_line_waiting();
// The speaker is about to change: the page's sound, resting in a silence, wakes.
void page_sound_coming();
// A line of text the game shows, for the page's text beside the picture (which a
// screen reader reads).
void page_shown_line(std::string_view line);

}  // namespace kessamoor
