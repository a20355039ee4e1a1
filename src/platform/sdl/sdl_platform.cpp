// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "keyboard/keyboard.h"
#include "platform/host/files/data_files.h"
#include "platform/host/files/screen_file.h"
#include "platform/host/input/port_keys.h"
#include "platform/host/input/us_keys.h"
#include "platform/host/keep/script.h"
#include "platform/host/os/process.h"
#include "platform/host/os/run_stats.h"
#include "platform/host/os/stop_signals.h"
#include "platform/host/os/user_folders.h"
#include "platform/host/overlay/icon.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/sdl_keys.h"

namespace kessamoor {

namespace {

// 1,193,182 / 65,536 ticks a second.
constexpr int64_t PIT_HZ = 1193182;
constexpr int64_t TICK_DIVISOR = 65536;
constexpr auto FRAME_TIME = std::chrono::microseconds(16667);

[[noreturn]] void no_window(const std::string& why) {
  throw StartupError("cannot open a window: " + why + " (use --script for a headless run)");
}

// With no display SDL falls back on a driver that draws nowhere; a player would
// wait in front of nothing. Only an explicit SDL_VIDEODRIVER may choose one.
void refuse_invisible_display() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
    SDL_Quit();
    no_window("no display found");
  }
}

// An environment variable set for as long as this lives, then as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    set_environment(name, value);
  }
  ~ScopedEnv() { set_environment(name_, was_ ? was_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// Whether the D-Bus library finds a session bus rather than forking to start one.
bool has_session_bus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// SDL's video without what the game never uses. The game reads keys, never text,
// so the X input method need not parse the locale's table of compose sequences,
// the bulk of SDL's start-up: the keys, their layout's letters and its dead keys
// come from the keyboard map all the same. With no session bus, D-Bus would fork
// to start one; SDL goes without (it then asks nothing of D-Bus later either).
// The window's class (X11's WM_CLASS, Wayland's app ID) is the desktop entry's ID,
// so that a dock matches the window to its launcher: SDL reads it as its video
// starts, and a class the player set wins.
int start_video(bool verbose) {
  const QuietStderr quiet(verbose);
  const ScopedEnv no_compose_table("XCOMPOSEFILE", "/dev/null");
  std::optional<ScopedEnv> no_bus;
  if (!has_session_bus()) no_bus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  std::optional<ScopedEnv> x11_class, wayland_class;
  if (!std::getenv("SDL_VIDEO_X11_WMCLASS"))
    x11_class.emplace("SDL_VIDEO_X11_WMCLASS", KESSAMOOR_ID);
  if (!std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"))
    wayland_class.emplace("SDL_VIDEO_WAYLAND_WMCLASS", KESSAMOOR_ID);
  return SDL_Init(SDL_INIT_VIDEO);
}

// The X server gone (killed, or its session ended): the game ends as a hang-up
// ends it, so that what it wrote is kept.
constexpr int DISPLAY_LOST_STATUS = 128 + STOP_HANG_UP;

// Shown at 4:3, the 200 rows fill the height of 240 square pixels.
constexpr int ASPECT_HEIGHT = 240;

// The largest whole multiple of the shown screen that leaves a tenth of the
// desktop free, for its panels and the window's frame: on a 1366x768 screen at
// 4:3 that is 640x480, on 1920x1080 1280x960.
int fitting_scale(int shown_height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  return whole_multiple(usable.w * 9 / 10, usable.h * 9 / 10, shown_height);
}

// A window dragged to a new size sends a stream of sizes; the last one counts once
// none has come for this long.
constexpr uint64_t RESIZE_SETTLES_MS = 500;

// The keys that move Nirra: I, J, K and M.
bool is_walk_scan(uint8_t scan) {
  for (char c : {'i', 'j', 'k', 'm'})
    if (us_key_for_char(c)->scan == scan) return true;
  return false;
}

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options)
    : pixels_(SCREEN_WIDTH * SCREEN_HEIGHT), recorder_(options.record, options.journal) {
  // The window's own surface, scaled into by us and sent to the display a changed
  // band at a time. Without this hint SDL backs the surface with a renderer and
  // loads OpenGL, which without a GPU runs a software rasteriser at many times
  // the cost; a player with a GPU may still ask for it (SDL_FRAMEBUFFER_ACCELERATION=1).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Where the surface does go through a GPU, its presents wait for the display's
  // refresh; the plain surface has no such wait, and frame() paces itself instead.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "1", SDL_HINT_DEFAULT);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Asked for, SDL's own warnings come too, not only what its drivers print.
  if (options.verbose) SDL_LogSetAllPriority(SDL_LOG_PRIORITY_WARN);
  go_on_after_failed_requests();
  if (start_video(options.verbose) != 0) no_window(SDL_GetError());
  refuse_invisible_display();
  aspect_ = options.aspect;
  verbose_ = options.verbose;
  read_aloud_ = options.read_aloud;
  volume_ = options.volume;
  muted_ = options.mute;
  remember_ = options.remember;
  const int shown_height = aspect_ ? ASPECT_HEIGHT : SCREEN_HEIGHT;
  scale_ = options.scale > 0 ? options.scale : fitting_scale(shown_height);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow("kessamoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale_, shown_height * scale_, flags);
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_Quit();
    no_window(why);
  }
  if (!SDL_GetWindowSurface(window_)) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    no_window(why);
  }
  survive_lost_display(window_);
  SDL_StopTextInput();
  SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH, shown_height);
  data_dir_ = options.data_dir;
  managed_ = has_window_manager(window_);
  if (options.fullscreen) set_fullscreen(true);
  if (options.record)
    *options.record << "# keys as the player pressed them, at the tick they came\n" << std::flush;
  start_ = Clock::now();
}

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  if (staging_) SDL_FreeSurface(staging_);
  // A display gone unnoticed (the game ended by a signal as it went) would leave
  // SDL waiting for ever on its answer to the window's end: asked first.
  if (!display_still_there()) return;
  SDL_DestroyWindow(window_);
  // SDL_Quit closes SDL's other connections to the display too: only while it is there.
  if (display_still_there()) SDL_Quit();
}

DataFile SdlPlatform::read_data(std::string_view name) { return read_data_file(data_dir_, name); }

void SdlPlatform::set_icon() {
  Icon icon = make_icon(data_dir_, 2);
  if (icon.pixels.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlPlatform::attach(const Screen& screen, KeyboardDriver& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

uint32_t SdlPlatform::ticks() { return recorder_.active() ? passes_ : real_ticks(); }

uint32_t SdlPlatform::real_ticks() const {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(game_now() - start_).count();
  return static_cast<uint32_t>(static_cast<__int128>(ns) * PIT_HZ / (TICK_DIVISOR * 1'000'000'000));
}

SdlPlatform::Clock::time_point SdlPlatform::tick_time(uint64_t tick) const {
  // The first nanosecond at which ticks() reaches tick.
  __int128 num = static_cast<__int128>(tick) * TICK_DIVISOR * 1'000'000'000;
  auto ns = static_cast<int64_t>((num + PIT_HZ - 1) / PIT_HZ);
  return start_ + std::chrono::nanoseconds(ns);
}

uint64_t SdlPlatform::wall_ms() const {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count());
}

void SdlPlatform::idle() {
  stats_.pass_started(Clock::now());
  end_if_stopped();
  pump_events();
  if (overlay_.held() != Overlay::Held::none) hold_under_panel();
  if (screen_changed() || overlay_changed()) present();
  if (audio_) audio_->rest_if_quiet();
  wait_for_next_tick();
  if (recorder_.active()) {
    ++passes_;
    for (uint8_t code : recorder_.next_stroke(passes_)) keyboard_interrupt(*keyboard_, code);
  }
}

// Sleep until the next tick, or until the host has something for us. A recording's
// pass stands for one tick of the real clock, so that every pass is one tick as in a
// headless run: a key ends it at once, but no earlier than that tick begins, so the
// clock never runs ahead of the real one.
void SdlPlatform::wait_for_next_tick() {
  const bool recording = recorder_.active();
  const uint64_t next = uint64_t{real_ticks()} + 1;
  if (recording) pass_tick_ = std::max(pass_tick_ + 1, next);
  const auto wake = tick_time(recording ? pass_tick_ : next);
  const auto earliest = recording ? tick_time(pass_tick_ - 1) : Clock::time_point{};
  for (;;) {
    const auto now = Clock::now();
    if (recorder_.waiting() && now >= earliest) return;
    const auto until = recorder_.waiting() ? earliest : wake;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
    SDL_Event event;
    if (left <= 0 || !SDL_WaitEventTimeout(&event, static_cast<int>(left))) {
      if (recorder_.waiting()) continue;
      return;
    }
    handle_event(event);
    pump_events();
    if (!recording) return;
  }
}

void SdlPlatform::put_key_code(uint8_t code) { recorder_.put(code, *keyboard_); }

void SdlPlatform::frame() {
  stats_.pass_started(Clock::now());
  end_if_stopped();
  pump_events();
  auto due = last_frame_ + FRAME_TIME;
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  last_frame_ = Clock::now();
  if (overlay_.held() != Overlay::Held::none) hold_under_panel();
  if (screen_changed() || overlay_changed()) present();
}

// Help or "Paused" shows until a key closes it. The game waits here, in the pass
// it was in: its clock stands still (ticks() reads the moment the panel came) and
// so does the sound, and both go on afterwards where they were.
void SdlPlatform::hold_under_panel() {
  const Clock::time_point since = Clock::now();
  held_since_ = since;
  if (audio_) audio_->hold(true);
  // A signal to stop ends the wait, and the game at its next pass.
  while (overlay_.held() != Overlay::Held::none && stop_signal() == 0 && !display_lost()) {
    if (screen_changed() || overlay_changed()) present();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(overlay_.panel_wait_ms(wall_ms()))))
      handle_event(event);
    resize_settled();
  }
  start_ += Clock::now() - since;
  held_since_.reset();
  if (audio_) audio_->hold(false);
}

void SdlPlatform::speaker(uint16_t divisor, bool on) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(game_now() - start_).count();
  long double exact = static_cast<long double>(ns) * PIT_HZ / (TICK_DIVISOR * 1e9L);
  auto tick = static_cast<uint32_t>(exact);
  open_audio();
  audio_->speaker(tick, static_cast<double>(exact - tick), divisor, on);
}

void SdlPlatform::print_screen() {
  if (!screen_) return;
  std::error_code ec;
  const std::filesystem::path dir = user_folders().screenshots;
  const ScreenshotName name =
      dir.empty() ? ScreenshotName{{}, "no folder for screenshots (HOME is not set)"}
                  : claim_screenshot_path(dir);
  std::string problem = name.path.empty() ? name.error : write_screen_png(*screen_, name.path);
  if (problem.empty()) {
    std::cerr << "kessamoor: screenshot " << name.path.string() << "\n";
    overlay_.notice(NC_("notice", "Saved as %s"), wall_ms(), name.path.filename().string());
  } else {
    if (!name.path.empty()) std::filesystem::remove(name.path, ec);  // the name claimed for it
    std::cerr << "kessamoor: " << problem << "\n";
    overlay_.notice(NC_("notice", "The screen could not be saved"), wall_ms());
  }
}

void SdlPlatform::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  resize_settled();
}

// The player's new size, once it settles, remembered as the whole multiple it holds,
// so that the next start opens there. Full screen and a maximised window are not a
// size chosen.
void SdlPlatform::resize_settled() {
  if (!resized_at_ || wall_ms() - *resized_at_ < RESIZE_SETTLES_MS) return;
  resized_at_.reset();
  if (fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const int multiple = whole_multiple(w, h, aspect_ ? ASPECT_HEIGHT : SCREEN_HEIGHT);
  if (multiple == scale_) return;
  scale_ = multiple;
  if (remember_) remember_(Setting::SCALE, scale_);
}

// A signal to stop, or the display gone: the game ends at this pass.
void SdlPlatform::end_if_stopped() {
  if (const int signal = stop_signal()) end_game(128 + signal);
  if (display_lost()) end_game(DISPLAY_LOST_STATUS);
}

// Closed or stopped in the middle of a game: the recording and the journal say when.
void SdlPlatform::end_game(int status) {
  closed_ = true;
  recorder_.close(passes_);
  throw ProgramEnd{status};
}

void SdlPlatform::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      end_game(0);
    case SDL_WINDOWEVENT:
      window_event(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handle_key(event.key);
      break;
    default:
      break;
  }
}

void SdlPlatform::window_event(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) end_game(0);
  // A window put away pauses the game; one that merely lost the keyboard does not.
  if ((event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_HIDDEN) &&
      overlay_.held() == Overlay::Held::none)
    overlay_.hold(Overlay::Held::paused);
  if (event.event == SDL_WINDOWEVENT_RESIZED) resized_at_ = wall_ms();
  // Resized or uncovered: show the screen again.
  shown_valid_ = false;
}

namespace {

// The port's action for a key, if it keeps the key for itself: by the name of the
// key's place, whatever the layout prints on it.
std::optional<PortAction> port_action_for(const SDL_Keysym& key) {
  return port_action_for_key(SDL_GetScancodeName(key.scancode), (key.mod & KMOD_ALT) != 0);
}

}  // namespace

void SdlPlatform::port_action(PortAction action) {
  if (overlay_.hold_for(action)) return;
  switch (action) {
    case PortAction::FULL_SCREEN:
      set_fullscreen(!fullscreen_);
      if (remember_) remember_(Setting::FULLSCREEN, fullscreen_);
      break;
    case PortAction::SCREENSHOT:
      print_screen();
      break;
    case PortAction::READ_ALOUD:
    case PortAction::REPEAT_TEXT:
      read_aloud_key(action);
      break;
    case PortAction::MUTE:
      toggle_mute();
      break;
    default:
      break;
  }
}

// F2 turns the voice on or off, F3 says the screen again (once, while it is off);
// a notice says which, as F4's does.
void SdlPlatform::read_aloud_key(PortAction action) {
  if (read_aloud_ == nullptr) return;
  if (action == PortAction::READ_ALOUD) {
    read_aloud_->toggle(ticks());
    if (remember_) remember_(Setting::READ_ALOUD, read_aloud_->on());
  } else {
    read_aloud_->repeat(ticks());
  }
  const bool reading = action == PortAction::REPEAT_TEXT || read_aloud_->on();
  const bool unheard = read_aloud_->failed() || (audio_ && !audio_->sounding());
  overlay_.notice(!reading  ? NC_("notice", "Not reading aloud")
                  : unheard ? NC_("notice", "No voice to read aloud")
                            : NC_("notice", "Reading aloud"),
                  wall_ms());
}

// The game's sound off or on, fading so as not to click; the voice has its own key.
void SdlPlatform::toggle_mute() {
  muted_ = !muted_;
  if (audio_) audio_->set_gain(volume_gain(volume_, muted_));
  overlay_.notice(muted_ ? NC_("notice", "Sound off") : NC_("notice", "Sound on"), wall_ms());
  if (remember_) remember_(Setting::MUTE, muted_);
}

// Under a panel a key press closes it and goes no further, except the keys that
// change the window (full screen, a screenshot), which do their work and leave it
// up. Shift, Ctrl and Alt and every release still reach the game, so that it never
// holds a key the player has let go.
bool SdlPlatform::handle_key_under_panel(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN) return false;
  if (std::optional<uint8_t> scan = scan_for_sdl_key(key.keysym); scan && is_modifier_scan(*scan))
    return false;
  kept_keys_.insert(key.keysym.scancode);
  if (key.repeat) return true;
  const std::optional<PortAction> action = port_action_for(key.keysym);
  if (action == PortAction::FULL_SCREEN || action == PortAction::SCREENSHOT)
    port_action(*action);
  else
    overlay_.hold(Overlay::Held::none);
  return true;
}

void SdlPlatform::handle_key(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  const bool down = key.type == SDL_KEYDOWN;
  if (!down && kept_keys_.erase(sc)) return;
  if (overlay_.held() != Overlay::Held::none && handle_key_under_panel(key)) return;
  if (down) {
    // The port's own keys never reach the game.
    if (std::optional<PortAction> action = port_action_for(key.keysym)) {
      kept_keys_.insert(sc);
      if (!key.repeat) port_action(*action);
      return;
    }
  }
  std::optional<uint8_t> scan = scan_for_sdl_key(key.keysym);
  if (!scan || !keyboard_) return;
  if (key.repeat && is_modifier_scan(*scan)) return;
  if (down && !key.repeat && !is_modifier_scan(*scan))
    stats_.key_pressed(Clock::now(), is_walk_scan(*scan));
  put_key_code(down ? *scan : static_cast<uint8_t>(*scan | SCAN_RELEASE));
}

// A window manager makes the window full screen when asked. On a bare display
// nobody would: SDL would lay the picture out for the whole screen in a window
// that stays as it was. There the window covers the screen itself, and goes back
// to where it stood, at the size it had.
void SdlPlatform::set_fullscreen(bool full) {
  if (full == fullscreen_) return;
  fullscreen_ = full;
  shown_valid_ = false;
  if (managed_) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  if (full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) return;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

bool SdlPlatform::overlay_changed() const { return overlay_.view(wall_ms()) != shown_view_; }

bool SdlPlatform::screen_changed() const {
  if (!screen_) return false;
  if (!shown_valid_) return true;
  return screen_->memory != shown_.memory || screen_->palette != shown_.palette ||
         screen_->intensity != shown_.intensity || screen_->background != shown_.background;
}

// The rows that differ between what the window shows and the screen, first and
// last; every row when the palette changed.
std::pair<int, int> SdlPlatform::changed_rows() const {
  if (screen_->palette != shown_.palette || screen_->intensity != shown_.intensity ||
      screen_->background != shown_.background)
    return {0, SCREEN_HEIGHT - 1};
  auto row_differs = [this](int y) {
    const auto at = static_cast<std::ptrdiff_t>(pixel_offset(0, y));
    return !std::equal(screen_->memory.begin() + at, screen_->memory.begin() + at + ROW_BYTES,
                       shown_.memory.begin() + at);
  };
  int first = 0, last = SCREEN_HEIGHT - 1;
  while (first < SCREEN_HEIGHT && !row_differs(first)) ++first;
  while (last > first && !row_differs(last)) --last;
  return {first, last};
}

void SdlPlatform::present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // A new size, or a window uncovered: the border and the whole screen again.
  const bool whole =
      !shown_valid_ || surface->w != scaler_.window_w() || surface->h != scaler_.window_h();
  auto [first, last] = whole ? std::pair{0, SCREEN_HEIGHT - 1} : changed_rows();
  shown_ = *screen_;
  shown_valid_ = true;
  const ShownPixels rgb(pixels_.data(), pixels_.size());
  screen_to_rgb(shown_, rgb);
  // The port's panels over the picture: where one came, went or changed, those
  // rows are shown again too.
  const Overlay::View view = overlay_.view(wall_ms());
  const PanelRows panel = Overlay::draw(rgb, view);
  if (view != shown_view_) {
    for (const PanelRows& r : {panel, shown_panel_rows_}) {
      if (r.last < r.first) continue;
      first = std::min(first, r.first);
      last = std::max(last, r.last);
    }
  }
  shown_view_ = view;
  shown_panel_rows_ = panel;

  // Drawn straight into a surface of 32-bit pixels, else into one of ours first.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (!direct && (!staging_ || staging_->w != surface->w || staging_->h != surface->h)) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) return;
  }
  SDL_Surface* target = direct ? surface : staging_;
  if (whole) {
    scaler_.layout(surface->w, surface->h, aspect_);
    // Black around the screen; the screen itself is drawn over in full.
    for (const WindowRect& r : scaler_.border()) {
      const SDL_Rect rect{r.x, r.y, r.w, r.h};
      if (r.w > 0 && r.h > 0) SDL_FillRect(target, &rect, 0);
    }
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const WindowRect drawn =
      scaler_.draw(pixels_, first, last, static_cast<uint32_t*>(target->pixels), target->pitch / 4);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect band =
      whole ? SDL_Rect{0, 0, surface->w, surface->h} : SDL_Rect{drawn.x, drawn.y, drawn.w, drawn.h};
  if (!direct) SDL_BlitSurface(staging_, &band, surface, &band);
  if (band.w <= 0 || band.h <= 0) return;  // only bytes that are never shown changed
  SDL_UpdateWindowSurfaceRects(window_, &band, 1);
  const bool first_frame = stats_.frames() == 0;
  if (first_frame) stats_.first_frame_after(ms_since_process_start(), peak_resident_mb());
  stats_.presented(Clock::now());
  if (first_frame) after_first_frame();
}

// Start-up work that the first frame does not need waits until it is shown, so
// that the window opens as soon as a bare one would: the icon, and the audio
// device, whose opening can take a tenth of a second (longer when there is none
// to find). Whatever else start-up brings belongs here too.
void SdlPlatform::after_first_frame() {
  set_icon();
  open_audio();
}

// Once, after the first frame or at the first sound, whichever comes first.
void SdlPlatform::open_audio() {
  if (!audio_)
    audio_ = std::make_unique<SdlAudio>(verbose_, read_aloud_, volume_gain(volume_, muted_));
}

}  // namespace kessamoor
