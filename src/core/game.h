// SPDX-License-Identifier: GPL-3.0-or-later
// The running game: its state, the screen memory, the keyboard driver and the
// platform it runs on. Every operation takes a Game&, so tests can run many.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "core/keyboard_ring.h"
#include "core/platform.h"
#include "core/screen.h"
#include "core/state.h"

namespace kessamoor {

struct Catalogue;

// An ending that a part of the game asks for but leaves to the turn loop, which
// carries it out as soon as the command or the attack that asked has returned.
enum class EndingRequest : uint8_t {
  NONE,
  CHECK_WINTER,  // something was put down: is Nirra ready for winter?
  LOST,          // a dangerous animal got Nirra
};

// What the text window did besides showing a line, for port features that follow it
// (read-aloud): the window was cleared, or a question waits for its answer.
enum class TextEvent : uint8_t { WINDOW_CLEARED, QUESTION_ASKED };

struct Game : GameState {
  explicit Game(Platform& p) : platform(p) { platform.attach(screen, keyboard); }

  Platform& platform;
  Screen screen;
  KeyboardDriver keyboard;
  // The console's text cursor, a cell of the 40x25 grid.
  int16_t cursor_col = 0;
  int16_t cursor_row = 0;
  // Every line of text the game shows, for the transcript (may be empty).
  std::function<void(std::string_view)> transcript;
  // The window's clears and questions (may be empty): nothing in the game reads it.
  std::function<void(TextEvent)> text_event;
  EndingRequest ending_request = EndingRequest::NONE;
  // The language the game's text is shown in: nullptr for the game's own English.
  const Catalogue* catalogue = nullptr;

  GameState& state() { return *this; }
  const GameState& state() const { return *this; }
};

// The game's single-byte text (Windows-1252) as UTF-8, for what is read outside the
// screen; ASCII, and so all English, comes out as it went in.
std::string utf8_from_1252(std::string_view text);

// Writes one transcript line, without trailing blanks, when anyone listens.
inline void transcript_line(Game& g, std::string_view line) {
  if (!g.transcript) return;
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) {
    g.transcript(line);
  } else {
    g.transcript(utf8_from_1252(line));
  }
}

inline void text_event(Game& g, TextEvent event) {
  if (g.text_event) g.text_event(event);
}

}  // namespace kessamoor
