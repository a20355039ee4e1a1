// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard driver: the platform stores raw scan codes into the ring as they
// arrive; the game takes them out one at a time, translating presses and tracking
// Ctrl, Alt and Shift on the way out, so the modifier word always matches the codes
// taken so far.
#include "keyboard/keyboard.h"

namespace kessamoor {

// clang-format off
const std::array<uint8_t, 128> scan_to_key = {
    // 0x00: none, Esc, digits 1-9 and 0, minus, equals, Backspace, Tab
    0x00, 0x1B, '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  '-',  '=',  0x08, 0x09,
    // 0x10: the top letter row, brackets, Enter (a line feed), Ctrl, then asdf...
    'q',  'w',  'e',  'r',  't',  'y',  'u',  'i',  'o',  'p',  '[',  ']',  0x0A, 0x81, 'a',  's',
    // 0x20: ...ghjkl, semicolon, apostrophe, back quote, left Shift, backslash, zxcv...
    'd',  'f',  'g',  'h',  'j',  'k',  'l',  ';',  '\'', '`',  0x82, '\\', 'z',  'x',  'c',  'v',
    // 0x30: ...bnm, comma, point, slash, right Shift, PrtSc, Alt, space, Caps Lock, F1-F5
    'b',  'n',  'm',  ',',  '.',  '/',  0x83, 0x84, 0x85, ' ',  0x86, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5,
    // 0x40: F6-F9, F10 (0xC0), Num Lock, Scroll Lock, then the keypad in scan order:
    // 7 8 9 minus 4 5 6 plus 1
    0xC6, 0xC7, 0xC8, 0xC9, 0xC0, 0x87, 0x88, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8,
    // 0x50: keypad 2 3 0 point (Del); nothing is assigned from 0x54 on
    0xA9, 0xAA, 0xAB, 0xAC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    // 0x60
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    // 0x70
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};
// clang-format on

namespace {

constexpr uint16_t next_slot(uint16_t index) {
  return static_cast<uint16_t>((index + 1) % RING_SIZE);
}

// The modifier keys change the word as their codes are taken out; both Shift keys
// share one bit, so releasing either clears it.
void track_modifiers(KeyboardDriver& k, uint8_t scan) {
  switch (scan) {
    case 0x1D:
      k.modifiers |= MOD_CTRL;
      break;
    case 0x9D:
      k.modifiers &= static_cast<uint16_t>(~MOD_CTRL);
      break;
    case 0x38:
      k.modifiers |= MOD_ALT;
      break;
    case 0xB8:
      k.modifiers &= static_cast<uint16_t>(~MOD_ALT);
      break;
    case 0x2A:
    case 0x36:
      k.modifiers |= MOD_SHIFT;
      break;
    case 0xAA:
    case 0xB6:
      k.modifiers &= static_cast<uint16_t>(~MOD_SHIFT);
      break;
    default:
      break;
  }
}

}  // namespace

void keyboard_install(KeyboardDriver& k) {
  k.installed = true;
  keyboard_clear(k);
}

// The ring and modifier word are left as they are.
void keyboard_remove(KeyboardDriver& k) { k.installed = false; }

void keyboard_clear(KeyboardDriver& k) {
  k.read_index = 0;
  k.write_index = 0;
  k.modifiers = 0;
  k.free_count = RING_SIZE;
}

void keyboard_interrupt(KeyboardDriver& k, uint8_t scan_code) {
  if (!k.installed || k.free_count == 0) return;  // dropped without a signal
  k.ring[k.write_index] = scan_code;
  k.write_index = next_slot(k.write_index);
  --k.free_count;
}

int16_t keyboard_read_scan(KeyboardDriver& k) {
  if (k.free_count == RING_SIZE) {
    ++k.empty_reads;
    return KEY_NONE;
  }
  const uint8_t scan = k.ring[k.read_index];
  k.read_index = next_slot(k.read_index);
  ++k.free_count;  // only after the byte is taken, so it is never overwritten unread
  track_modifiers(k, scan);
  return scan;
}

// A release (or any byte from 0x80 up) is consumed and gives no key.
int16_t keyboard_read_key(KeyboardDriver& k) {
  const int16_t scan = keyboard_read_scan(k);
  if (scan == KEY_NONE || (scan & 0x80) != 0) return KEY_NONE;
  return scan_to_key[static_cast<std::size_t>(scan)];
}

uint16_t keyboard_modifiers(const KeyboardDriver& k) { return k.modifiers; }

}  // namespace kessamoor
