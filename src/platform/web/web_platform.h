// SPDX-License-Identifier: GPL-3.0-or-later
// The browser: the screen in the page's canvas, keys from the page (its key events
// and its touch keys), the speaker through Web Audio, and the tick clock from
// performance.now(). Every wait hands the browser its turn, so that a game waiting
// for a key costs the tab next to nothing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/platform.h"
#include "platform/host/speaker_feed.h"
#include "platform/host/speech_mix.h"
#include "platform/web/web_page.h"

namespace kessamoor {

class WebPlatform : public Platform {
 public:
  // The page has put the data files into data_dir (of the program's memory files)
  // before the game starts.
  explicit WebPlatform(std::filesystem::path data_dir);

  void attach(const Screen& screen, KeyboardDriver& keyboard) override;
  uint32_t ticks() override;
  void idle() override;
  void frame() override;
  void speaker(uint16_t divisor, bool on) override;
  void print_screen() override { page_save_screen(); }
  DataFile read_data(std::string_view name) override;
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

  // A key of the page went down or up: its HID usage and the character on it.
  // True when it is one of the game's keys (the page then keeps it from the browser).
  bool key(uint16_t usage, uint32_t character, bool down, bool repeat);
  // The page lost the keyboard: every key still held goes up.
  void release_all();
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

  std::filesystem::path data_dir_;
  double start_ms_;
  const Screen* screen_ = nullptr;
  KeyboardDriver* keyboard_ = nullptr;
  WebCanvas canvas_;
  std::set<uint8_t> held_;  // keys down, for release_all
  bool audio_running_ = false;
  SpeakerFeed feed_{2 * AUDIO_BLOCK};
  // Mixed in only once the voice has spoken, so that without it the sound is the same.
  bool voice_heard_ = false;
  std::vector<float> speech_;
  std::size_t speech_at_ = 0;
  std::array<float, AUDIO_BLOCK> speech_block_{};
  SpeechMix speech_mix_;
};

}  // namespace kessamoor
