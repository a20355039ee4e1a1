// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <span>

// clang-format off
EM_JS(void, js_draw, (const uint32_t* pixels), {
  Module.kessamoor.draw(HEAPU8.subarray(pixels, pixels + 320 * 200 * 4));
});
// The C++ caller is suspended here until the promise settles, while the browser goes on handling
// events, so what a caller read before the wait may be out of date after it.
EM_ASYNC_JS(void, js_wait, (double ms), {
  await Module.kessamoor.wait(ms);
});
EM_ASYNC_JS(void, js_next_frame, (), {
  await Module.kessamoor.nextFrame();
});
// Text crosses as a pointer and a byte length because a string_view need not end in a zero.
EM_JS(void, js_log, (const char* text, int length), {
  console.log(UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length));
});
EM_JS(void, js_tell, (const char* text, int length), {
  Module.kessamoor.tell(UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length));
});
EM_JS(void, js_notice, (const char* text, int length, double ms), {
  Module.kessamoor.notice(UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length), ms);
});
EM_JS(void, js_ended, (int status), {
  Module.kessamoor.ended(status);
});
EM_JS(void, js_save_screen, (), {
  Module.kessamoor.saveScreen();
});
EM_JS(void, js_line_waiting, (), {
  Module.kessamoor.lineWaiting();
});
EM_JS(void, js_sound_coming, (), {
  Module.kessamoor.soundComing();
});
EM_JS(void, js_shown_line, (const char* text, int length), {
  Module.kessamoor.shownLine(UTF8ArrayToString(HEAPU8.subarray(text, text + length), 0, length));
});
// clang-format on

namespace kessamoor {

namespace {

// 0xRRGGBB as the bytes R, G, B, 255 of an ImageData pixel.
constexpr uint32_t rgba_bytes(uint32_t rgb) {
  // 0x112233 becomes 0xFF332211, which little-endian memory holds as the bytes 11 22 33 FF.
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

bool WebCanvas::shows(const Screen& s, const Overlay::View& view) const {
  // Until the first show nothing counts as shown, even a screen equal to the blank shown_.
  // Palette, intensity and background are compared too, as they can change while the memory stays
  // the same.
  return valid_ && s.memory == shown_.memory && s.palette == shown_.palette &&
         s.intensity == shown_.intensity && s.background == shown_.background &&
         view == shown_view_;
}

void WebCanvas::show(const Screen& screen, const Overlay::View& view) {
  if (shows(screen, view)) return;
  shown_ = screen;
  shown_view_ = view;
  valid_ = true;
  const ShownPixels rgb(pixels_);
  screen_to_rgb(shown_, rgb);
  Overlay::draw(rgb, view, PortHost::page);
  // Converted in place and last: the screen and the panels over it are both drawn as 0xRRGGBB.
  for (uint32_t& p : pixels_) p = rgba_bytes(p);
  js_draw(pixels_.data());
}

// The fraction of a millisecond matters: WebPlatform::speaker passes on how far into a tick a
// sound change falls.
double page_now_ms() { return emscripten_get_now(); }
void page_wait(double ms) { js_wait(ms); }
void page_next_frame() { js_next_frame(); }
void page_log(std::string_view line) { js_log(line.data(), static_cast<int>(line.size())); }
void page_tell(std::string_view line) { js_tell(line.data(), static_cast<int>(line.size())); }
void page_ended(int status) { js_ended(status); }
void page_notice(std::string_view line, uint64_t ms) {
  js_notice(line.data(), static_cast<int>(line.size()), static_cast<double>(ms));
}
void page_save_screen() { js_save_screen(); }
void page_line_waiting() { js_line_waiting(); }
void page_sound_coming() { js_sound_coming(); }
void page_shown_line(std::string_view line) {
  // The bytes are decoded into a JavaScript string before this returns, so the view need only
  // outlive the call.
  js_shown_line(line.data(), static_cast<int>(line.size()));
}

}  // namespace kessamoor
