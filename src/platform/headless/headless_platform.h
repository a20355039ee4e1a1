// SPDX-License-Identifier: GPL-3.0-or-later
// The headless platform: a virtual clock that moves one tick per wait-loop pass, and
// a typist that feeds a script's keys into the ring the way a person who waits for
// the game would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "platform/host/audio/speaker_render.h"
#include "platform/host/keep/script.h"

namespace kessamoor {

class HeadlessPlatform : public Platform {
 public:
  // What happens once the script is used up: the run ends, or the game goes on
  // (with another platform taking over when used_up() says so).
  enum AtEnd { AT_END_STOP, AT_END_GO_ON };
  // The script's text must outlive the platform; it is read a step at a time, and
  // must be known to be good (check_script). max_ticks 0: no limit but the clock's.
  // The data files come from data_dir. first_tick: where the clock starts; 0 for a
  // run (tests start near its end).
  HeadlessPlatform(std::string_view script_text, std::string_view script_name, uint32_t max_ticks,
                   std::filesystem::path data_dir = {}, uint32_t first_tick = 0,
                   AtEnd at_end = AT_END_STOP);
  // Steps made beforehand.
  HeadlessPlatform(std::vector<ScriptStep> steps, uint32_t max_ticks,
                   std::filesystem::path data_dir = {}, AtEnd at_end = AT_END_STOP);

  void attach(const Screen& screen, KeyboardDriver& keyboard) override;
  uint32_t ticks() override { return clock_; }
  void idle() override;
  void frame() override {}
  void speaker(uint16_t divisor, bool on) override;
  void print_screen() override { ++screens_printed_; }
  DataFile read_data(std::string_view name) override;
  [[noreturn]] void restart() override { throw ProgramEnd{0}; }

  const std::vector<SpeakerEvent>& speaker_events() const { return speaker_; }
  // Every key has gone in and the wait or tick after the last has come.
  bool used_up();
  // Whether a key of the script has yet to go in.
  bool keys_left() const;
  int screens_printed() const { return screens_printed_; }
  // Why the run was refused part-way (status 2): "NAME:LINE: what is wrong".
  const std::string& error() const { return error_; }

 private:
  void take_pauses();
  bool next_key_due() const;
  bool key_beyond_clock() const;
  [[noreturn]] void refuse_beyond_clock(int line);
  void deliver();

  std::optional<ScriptStep> pull();

  // Where the steps come from: the script read as the run goes, or steps given.
  std::optional<ScriptReader> script_;
  std::vector<ScriptStep> given_;
  std::size_t given_next_ = 0;
  std::optional<ScriptStep> next_;  // the first step not yet used
  uint32_t max_ticks_;
  std::filesystem::path data_dir_;
  AtEnd at_end_ = AT_END_STOP;
  uint32_t clock_;
  KeyboardDriver* keyboard_ = nullptr;

  // The empty reads counted when the last key went in, and at the previous idle().
  uint32_t reads_at_delivery_ = 0;
  uint32_t reads_at_idle_ = 0;
  // When the game first found the ring empty since the last key went in.
  std::optional<uint32_t> first_empty_;
  // Held back by the wait and at lines before the next key.
  uint32_t wait_ = 0;
  std::optional<uint32_t> at_;

  std::vector<SpeakerEvent> speaker_;
  int screens_printed_ = 0;
  std::string error_;
};

}  // namespace kessamoor
