// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2 platform: a window showing the screen, the keyboard by layout, the
// speaker through SdlAudio, and the tick clock from a monotonic clock.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/platform.h"
#include "graphics/draw.h"
#include "platform/host/input/port_keys.h"
#include "platform/host/keep/key_recorder.h"
#include "platform/host/keep/live_platform.h"
#include "platform/host/keep/settings.h"
#include "platform/host/overlay/overlay.h"
#include "platform/host/speech/read_aloud.h"
#include "platform/sdl/present_stats.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window_scaler.h"

namespace kessamoor {

struct WindowOptions {
  int scale = 0;  // 0: the largest whole multiple that fits the desktop with room to spare
  bool fullscreen = false;
  bool aspect = true;              // 4:3 (each pixel 5:6), else square pixels
  std::filesystem::path data_dir;  // where the picture files are
  // Write every key the player presses, with its tick, as a script. The clock then
  // moves one tick per wait-loop pass, as in a headless run, so that the script
  // plays back the same game.
  std::ostream* record = nullptr;
  bool verbose = false;  // the host libraries' own messages reach stderr
  // The voice that reads the text aloud: its keys, and its samples over the speaker's.
  ReadAloud* read_aloud = nullptr;
  // Write every key as `record` does, for the game in progress that a later start
  // goes on with.
  std::ostream* journal = nullptr;
  int volume = 100;  // the game's sound, 0 to 100
  bool mute = false;
  // Told of each setting the player changes in play, to remember it.
  std::function<void(Setting, int)> remember;
};

class SdlPlatform : public LivePlatform {
 public:
  // Throws StartupError when no window can be opened.
  explicit SdlPlatform(const WindowOptions& options);
  ~SdlPlatform() override;

  void attach(const Screen& screen, KeyboardDriver& keyboard) override;
  uint32_t ticks() override;
  void idle() override;
  void frame() override;
  void speaker(uint16_t divisor, bool on) override;
  void print_screen() override;
  DataFile read_data(std::string_view name) override;
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

  // Handles one host event as idle() does (tests push events through it too).
  void handle_event(const SDL_Event& event);
  SDL_Window* window() const { return window_; }
  int scale() const { return scale_; }
  bool fullscreen() const { return fullscreen_; }
  // Help or "Paused" over the picture: the game waits, its clock and sound stopped.
  Overlay::Held held() const { return overlay_.held(); }
  // The help and pause panels in the game's language.
  void speak(const Catalogue* catalogue) { overlay_.speak(catalogue); }
  // The notice over the picture now, if any.
  std::string notice() const { return overlay_.view(wall_ms()).notice; }
  // A kept game, played again up to this tick, goes on in the window from there.
  void go_on_from(uint32_t tick) override { passes_ = tick; }
  // Whether the program ends because the window was closed.
  bool closed() const { return closed_; }
  // Frames presented, key-to-frame times and the first frame, for --stats.
  std::string stats_report() const {
    return stats_.report() + (audio_ ? audio_->stats_report() : std::string()) +
           (read_aloud_ != nullptr ? read_aloud_->stats_report() : std::string());
  }

 private:
  using Clock = std::chrono::steady_clock;

  uint32_t real_ticks() const;
  // The moment the game's clock reads: now, or when a held panel stopped it.
  Clock::time_point game_now() const { return held_since_ ? *held_since_ : Clock::now(); }
  uint64_t wall_ms() const;
  void port_action(PortAction action);
  void toggle_mute();
  void read_aloud_key(PortAction action);
  bool handle_key_under_panel(const SDL_KeyboardEvent& key);
  void hold_under_panel();
  void window_event(const SDL_WindowEvent& event);
  bool overlay_changed() const;
  void end_if_stopped();
  [[noreturn]] void end_game(int status);
  void pump_events();
  void resize_settled();
  void wait_for_next_tick();
  void put_key_code(uint8_t code);
  void handle_key(const SDL_KeyboardEvent& key);
  bool screen_changed() const;
  std::pair<int, int> changed_rows() const;
  void present();
  void after_first_frame();
  void open_audio();
  void set_icon();
  void set_fullscreen(bool full);
  Clock::time_point tick_time(uint64_t tick) const;

  SDL_Window* window_ = nullptr;
  // The screen as the window's surface shows it, and a surface of 32-bit pixels
  // for a window whose own pixels are of another kind.
  WindowScaler scaler_;
  SDL_Surface* staging_ = nullptr;
  bool aspect_ = true;
  bool verbose_ = false;
  ReadAloud* read_aloud_ = nullptr;
  int volume_ = 100;
  bool muted_ = false;
  std::function<void(Setting, int)> remember_;
  int scale_ = 3;                       // the whole multiple the window was opened at or resized to
  std::optional<uint64_t> resized_at_;  // when the last of a run of resizes came
  std::filesystem::path data_dir_;
  // Full screen: the window manager's, or on a bare display the window itself moved
  // over the whole screen, and where it stood before.
  bool fullscreen_ = false;
  bool managed_ = true;
  SDL_Rect windowed_{};
  Clock::time_point start_;
  Clock::time_point last_frame_{};

  const Screen* screen_ = nullptr;
  KeyboardDriver* keyboard_ = nullptr;
  Screen shown_{};            // what the window shows now
  bool shown_valid_ = false;  // false until the first present
  std::vector<uint32_t> pixels_;
  // Keys whose press the platform kept for itself: their release stays too.
  std::set<SDL_Scancode> kept_keys_;
  // The port's panels over the picture, and what of them the window shows.
  Overlay overlay_;
  Overlay::View shown_view_;
  PanelRows shown_panel_rows_;
  std::optional<Clock::time_point> held_since_;

  // Recording: the keys as the script gives them, the pass clock, and the tick of
  // the real clock the last pass stood for.
  KeyRecorder recorder_;
  uint32_t passes_ = 0;
  uint64_t pass_tick_ = 0;
  bool closed_ = false;

  std::unique_ptr<SdlAudio> audio_;
  PresentStats stats_;
};

}  // namespace kessamoor
