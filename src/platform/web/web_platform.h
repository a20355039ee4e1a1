// SPDX-License-Identifier: GPL-3.0-or-later
// The browser: the screen in the page's canvas, keys from the page (its key events
// and its touch keys), the speaker through Web Audio, and the tick clock from
// performance.now(). Every wait hands the browser its turn, so that a game waiting
// for a key costs the tab next to nothing. A game kept in a journal runs, as in
// the window, on the pass clock: one tick a wait-loop pass, each key at a pass,
// so that the journal plays back the very same game. The game starts under the
// page's cover ("tap or press a key to start"): its first frame shows, and its clock
// and sound start with the player's first key or tap.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <vector>

#include "core/platform.h"
#include "platform/host/audio/speaker_feed.h"
#include "platform/host/audio/speaker_render.h"
#include "platform/host/input/port_keys.h"
#include "platform/host/keep/key_recorder.h"
#include "platform/host/keep/live_platform.h"
#include "platform/host/overlay/overlay.h"
#include "platform/host/speech/speech_mix.h"
#include "platform/web/web_page.h"

namespace kessamoor {

class WebPlatform : public LivePlatform {
 public:
  // The page has put the data files into data_dir (of the program's memory files)
  // before the game starts. The keys go into the journal, when there is one.
  WebPlatform(std::filesystem::path data_dir, std::ostream* journal);

  void attach(const Screen& screen, KeyboardDriver& keyboard) override;
  uint32_t ticks() override;
  void idle() override;
  void idle_until_key() override;
  void frame() override;
  void speaker(uint16_t divisor, bool on) override;
  void print_screen() override { page_save_screen(); }
  DataFile read_data(std::string_view name) override;
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }
  void go_on_from(uint32_t tick) override { passes_ = tick; }

  // What became of a key: not the game's (the browser may have it), taken, or one
  // of the port's keys whose work is the page's.
  enum class KeyTaken {
    no = 0,
    yes = 1,
    full_screen = 2,
    read_aloud = 3,
    repeat_text = 4,
    sound_off = 5,  // the mute: the page shows which
    sound_on = 6,
  };
  // A key of the page went down or up: its HID usage, the character on it, and
  // whether Alt is held. The port's own keys (help, pause, mute...) never reach the
  // game; under a panel any other key closes it, and goes no further.
  KeyTaken key(uint16_t usage, uint32_t character, bool down, bool repeat, bool alt);
  // Help or "Paused" over the picture (the page's help button), or a mute.
  void port_action(PortAction action);
  // The player's first key or tap has come, and the page's sound runs if it can:
  // the game's clock starts.
  void uncover() { covered_ = false; }
  // The picture was tapped: a panel over it closes.
  void close_panel() { overlay_.hold(Overlay::Held::none); }
  Overlay::Held held() const { return overlay_.held(); }
  // The help and pause panels in the game's language.
  void speak(const Catalogue* catalogue) { overlay_.speak(catalogue); }
  // The page lost the keyboard: every key still held goes up.
  void release_all();
  // The page is put away (hidden or closed): the game pauses, and the journal says
  // how far it went.
  void put_away();
  // Web Audio runs (after the player's first key or touch): its next samples.
  void fill_audio(std::span<float> out);

  // The voice that reads aloud (made by the page): its next samples at the audio's
  // rate, mixed over the speaker's; how many wait; stop at once.
  void add_speech(std::span<const float> samples);
  std::size_t speech_left() const { return speech_.size() - speech_at_; }
  void stop_speech();

  // Samples in each block Web Audio asks for.
  static constexpr int AUDIO_BLOCK = 512;

 private:
  double elapsed_ticks() const;
  // The moment the game's clock reads: now, or when a held panel stopped it.
  double game_now_ms() const { return held_since_ms_ >= 0 ? held_since_ms_ : page_now_ms(); }
  bool holding() const { return covered_ || overlay_.held() != Overlay::Held::none; }
  void hold();
  void show();
  KeyTaken key_under_panel(uint16_t usage, bool down, bool repeat, bool alt);
  void next_pass();
  void wait_for_pass();
  void put_key_code(uint8_t code);

  std::filesystem::path data_dir_;
  double start_ms_;
  const Screen* screen_ = nullptr;
  KeyboardDriver* keyboard_ = nullptr;
  WebCanvas canvas_;
  std::set<uint8_t> held_;  // keys down, for release_all
  // Keys whose press the port kept for itself: their release stays too.
  std::set<uint16_t> kept_keys_;
  // The port's panels over the picture; while one is held, when it came.
  Overlay overlay_;
  double held_since_ms_ = -1;
  bool covered_ = true;
  bool muted_ = false;
  GainRamp ramp_{1.0f};
  bool audio_running_ = false;
  // The pass clock: the keys as a script gives them, the passes so far, and the tick
  // of the real clock the last pass stood for.
  KeyRecorder recorder_;
  uint32_t passes_ = 0;
  uint64_t pass_tick_ = 0;
  SpeakerFeed feed_{2 * AUDIO_BLOCK};
  // Mixed in only once the voice has spoken, so that without it the sound is the same.
  bool voice_heard_ = false;
  std::vector<float> speech_;
  std::size_t speech_at_ = 0;
  std::array<float, AUDIO_BLOCK> speech_block_{};
  SpeechMix speech_mix_;
};

}  // namespace kessamoor
