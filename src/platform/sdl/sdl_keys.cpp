// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"

#include <array>
#include <utility>

#include "platform/host/us_keys.h"

namespace kessamoor {

namespace {

// Keys chosen by position.
constexpr std::array<std::pair<SDL_Scancode, uint8_t>, 46> POSITIONAL{{
    {SDL_SCANCODE_ESCAPE, SCAN_ESC},
    {SDL_SCANCODE_RETURN, SCAN_ENTER},
    {SDL_SCANCODE_KP_ENTER, SCAN_ENTER},
    {SDL_SCANCODE_BACKSPACE, SCAN_BACKSPACE},
    {SDL_SCANCODE_TAB, SCAN_TAB},
    {SDL_SCANCODE_SPACE, SCAN_SPACE},
    {SDL_SCANCODE_LCTRL, SCAN_CTRL},
    {SDL_SCANCODE_RCTRL, SCAN_CTRL},
    {SDL_SCANCODE_LSHIFT, SCAN_LEFT_SHIFT},
    {SDL_SCANCODE_RSHIFT, SCAN_RIGHT_SHIFT},
    {SDL_SCANCODE_LALT, SCAN_ALT},
    {SDL_SCANCODE_RALT, SCAN_ALT},
    {SDL_SCANCODE_CAPSLOCK, SCAN_CAPSLOCK},
    {SDL_SCANCODE_NUMLOCKCLEAR, SCAN_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, SCAN_SCROLLLOCK},
    {SDL_SCANCODE_PRINTSCREEN, SCAN_PRTSC},
    {SDL_SCANCODE_KP_MULTIPLY, SCAN_PRTSC},
    {SDL_SCANCODE_KP_7, SCAN_KP7},
    {SDL_SCANCODE_KP_8, SCAN_KP8},
    {SDL_SCANCODE_KP_9, SCAN_KP9},
    {SDL_SCANCODE_KP_MINUS, SCAN_KP_MINUS},
    {SDL_SCANCODE_KP_4, SCAN_KP4},
    {SDL_SCANCODE_KP_5, SCAN_KP5},
    {SDL_SCANCODE_KP_6, SCAN_KP6},
    {SDL_SCANCODE_KP_PLUS, SCAN_KP_PLUS},
    {SDL_SCANCODE_KP_1, SCAN_KP1},
    {SDL_SCANCODE_KP_2, SCAN_KP2},
    {SDL_SCANCODE_KP_3, SCAN_KP3},
    {SDL_SCANCODE_KP_0, SCAN_KP0},
    {SDL_SCANCODE_KP_PERIOD, SCAN_KP_DEL},
    // The separate cursor block sends the keypad's codes, as on the PC.
    {SDL_SCANCODE_UP, SCAN_UP},
    {SDL_SCANCODE_DOWN, SCAN_DOWN},
    {SDL_SCANCODE_LEFT, SCAN_LEFT},
    {SDL_SCANCODE_RIGHT, SCAN_RIGHT},
    {SDL_SCANCODE_HOME, SCAN_KP7},
    {SDL_SCANCODE_PAGEUP, SCAN_KP9},
    {SDL_SCANCODE_END, SCAN_KP1},
    {SDL_SCANCODE_PAGEDOWN, SCAN_KP3},
    {SDL_SCANCODE_INSERT, SCAN_KP0},
    {SDL_SCANCODE_DELETE, SCAN_KP_DEL},
    {SDL_SCANCODE_F1, SCAN_F1},
    {SDL_SCANCODE_F2, SCAN_F1 + 1},
    {SDL_SCANCODE_F3, SCAN_F1 + 2},
    {SDL_SCANCODE_F4, SCAN_F1 + 3},
    {SDL_SCANCODE_F5, SCAN_F1 + 4},
    {SDL_SCANCODE_F6, SCAN_F1 + 5},
}};

constexpr std::array<std::pair<SDL_Scancode, char>, 11> US_PUNCTUATION_POSITIONS{{
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '/'},
}};

std::optional<uint8_t> positional_scan(SDL_Scancode sc) {
  for (auto [s, scan] : POSITIONAL)
    if (s == sc) return scan;
  if (sc >= SDL_SCANCODE_F7 && sc <= SDL_SCANCODE_F10)
    return static_cast<uint8_t>(SCAN_F1 + 6 + (sc - SDL_SCANCODE_F7));
  return std::nullopt;
}

// The US character printed on the key at this position of the main block.
std::optional<char> us_char_at(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return '0';
  for (auto [s, c] : US_PUNCTUATION_POSITIONS)
    if (s == sc) return c;
  return std::nullopt;
}

bool is_digit_row(SDL_Scancode sc) { return sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0; }

}  // namespace

std::optional<uint8_t> scan_for_sdl_key(const SDL_Keysym& key) {
  if (std::optional<uint8_t> scan = positional_scan(key.scancode)) return scan;
  // The digit row gives its digits on every layout (AZERTY players type them with
  // Shift, which the game ignores anyway).
  if (!is_digit_row(key.scancode) && key.sym > ' ' && key.sym < 0x7F) {
    if (std::optional<UsKey> k = us_key_for_char(static_cast<char>(key.sym))) return k->scan;
  }
  // A letter the US table lacks (é, ß, ü...): the key in that position.
  if (std::optional<char> c = us_char_at(key.scancode)) return us_key_for_char(*c)->scan;
  return std::nullopt;
}

bool is_modifier_scan(uint8_t scan) {
  return scan == SCAN_CTRL || scan == SCAN_ALT || scan == SCAN_LEFT_SHIFT ||
         scan == SCAN_RIGHT_SHIFT;
}

}  // namespace kessamoor
