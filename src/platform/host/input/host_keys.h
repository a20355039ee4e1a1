// SPDX-License-Identifier: GPL-3.0-or-later
// Host key events to PC scan codes, the same for every host. A key is named by its
// USB HID usage (SDL's scancodes are these numbers, and the browser's
// KeyboardEvent.code names them) and by the character the player's layout prints
// on it. Letters and punctuation come by that character, turned into the
// character's key on the US table; Esc, Enter, the arrows, the keypad, the
// function keys, PrtSc and the modifiers come by their position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/input/port_keys.h"

namespace kessamoor {

// The HID usages of the keys looked at by position.
inline constexpr uint16_t HID_A = 0x04;
inline constexpr uint16_t HID_Z = 0x1D;
inline constexpr uint16_t HID_1 = 0x1E;
inline constexpr uint16_t HID_0 = 0x27;
inline constexpr uint16_t HID_ENTER = 0x28;
inline constexpr uint16_t HID_ESCAPE = 0x29;
inline constexpr uint16_t HID_BACKSPACE = 0x2A;
inline constexpr uint16_t HID_TAB = 0x2B;
inline constexpr uint16_t HID_SPACE = 0x2C;
inline constexpr uint16_t HID_MINUS = 0x2D;
inline constexpr uint16_t HID_EQUALS = 0x2E;
inline constexpr uint16_t HID_LEFT_BRACKET = 0x2F;
inline constexpr uint16_t HID_RIGHT_BRACKET = 0x30;
inline constexpr uint16_t HID_BACKSLASH = 0x31;
inline constexpr uint16_t HID_SEMICOLON = 0x33;
inline constexpr uint16_t HID_APOSTROPHE = 0x34;
inline constexpr uint16_t HID_GRAVE = 0x35;
inline constexpr uint16_t HID_COMMA = 0x36;
inline constexpr uint16_t HID_PERIOD = 0x37;
inline constexpr uint16_t HID_SLASH = 0x38;
inline constexpr uint16_t HID_CAPSLOCK = 0x39;
inline constexpr uint16_t HID_F1 = 0x3A;
inline constexpr uint16_t HID_F10 = 0x43;
inline constexpr uint16_t HID_F11 = 0x44;
inline constexpr uint16_t HID_F12 = 0x45;
inline constexpr uint16_t HID_PRINTSCREEN = 0x46;
inline constexpr uint16_t HID_SCROLLLOCK = 0x47;
inline constexpr uint16_t HID_PAUSE = 0x48;
inline constexpr uint16_t HID_INSERT = 0x49;
inline constexpr uint16_t HID_HOME = 0x4A;
inline constexpr uint16_t HID_PAGEUP = 0x4B;
inline constexpr uint16_t HID_DELETE = 0x4C;
inline constexpr uint16_t HID_END = 0x4D;
inline constexpr uint16_t HID_PAGEDOWN = 0x4E;
inline constexpr uint16_t HID_RIGHT = 0x4F;
inline constexpr uint16_t HID_LEFT = 0x50;
inline constexpr uint16_t HID_DOWN = 0x51;
inline constexpr uint16_t HID_UP = 0x52;
inline constexpr uint16_t HID_NUMLOCK = 0x53;
inline constexpr uint16_t HID_KP_MULTIPLY = 0x55;
inline constexpr uint16_t HID_KP_MINUS = 0x56;
inline constexpr uint16_t HID_KP_PLUS = 0x57;
inline constexpr uint16_t HID_KP_ENTER = 0x58;
inline constexpr uint16_t HID_KP_1 = 0x59;
inline constexpr uint16_t HID_KP_9 = 0x61;
inline constexpr uint16_t HID_KP_0 = 0x62;
inline constexpr uint16_t HID_KP_PERIOD = 0x63;
inline constexpr uint16_t HID_LEFT_CTRL = 0xE0;
inline constexpr uint16_t HID_LEFT_SHIFT = 0xE1;
inline constexpr uint16_t HID_LEFT_ALT = 0xE2;
inline constexpr uint16_t HID_RIGHT_CTRL = 0xE4;
inline constexpr uint16_t HID_RIGHT_SHIFT = 0xE5;
inline constexpr uint16_t HID_RIGHT_ALT = 0xE6;

// The press code of the key at this HID usage with this character on it (0 or a
// character outside printable ASCII when it prints none), or nothing for a key
// the PC keyboard does not have.
std::optional<uint8_t> scan_for_host_key(uint16_t usage, uint32_t character);

// The port's action for the key at this HID usage (port_keys.h), by the key's name.
std::optional<PortAction> port_action_for_usage(uint16_t usage, bool alt);

// Shift, Ctrl and Alt: keys whose auto-repeat tells the game nothing.
bool is_modifier_scan(uint8_t scan);

}  // namespace kessamoor
