// SPDX-License-Identifier: GPL-3.0-or-later
// A whole headless run in one call: a script of keys in; the transcript, the state
// dump, the screen and the speaker's events out. main's --script mode and the tests
// both run the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen.h"
#include "platform/host/audio/speaker_render.h"
#include "platform/host/speech/speech_queue.h"

namespace kessamoor {

struct HarnessOptions {
  std::filesystem::path data_dir;  // empty: no picture files at all
  uint32_t max_ticks = 0;          // 0: no limit
  bool read_aloud = false;         // keep the text's moments for the voice
  std::string language = {};       // the game's language, "fr"; empty: the script's own
};

struct HarnessResult {
  int status = 0;     // as the program's exit status (0, 2 bad script, 3 max ticks)
  std::string error;  // one line when status is 2: "FILE:LINE: what is wrong"
  std::vector<std::string> transcript;
  std::string state_dump;  // dump_state at the end
  Screen screen;           // the screen memory and palette at the end
  std::vector<SpeakerEvent> speaker;
  std::vector<TextMoment> text;  // with read_aloud: what the text did, and when
  uint32_t ticks = 0;            // the virtual clock at the end
  int screens_printed = 0;       // Ctrl+PrtSc / Shift+PrtSc taken by the game
};

// script_name is used in error messages only.
HarnessResult run_headless(std::string_view script_text, std::string_view script_name,
                           const HarnessOptions& options);

}  // namespace kessamoor
