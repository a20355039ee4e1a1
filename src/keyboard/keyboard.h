// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own keyboard driver: raw scan codes in a ring of 64, the scan-code
// table and the modifier word tracked as codes are taken out.
#pragma once

#include <array>
#include <cstdint>

#include "core/keyboard_ring.h"

namespace kessamoor {

extern const std::array<uint8_t, 128> scan_to_key;

void keyboard_install(KeyboardDriver& k);
void keyboard_remove(KeyboardDriver& k);
void keyboard_clear(KeyboardDriver& k);
int16_t keyboard_read_scan(KeyboardDriver& k);
int16_t keyboard_read_key(KeyboardDriver& k);
uint16_t keyboard_modifiers(const KeyboardDriver& k);
// The producer side: one raw scan code arrives from the host (dropped when full or
// when the driver is not installed).
void keyboard_interrupt(KeyboardDriver& k, uint8_t scan_code);

}  // namespace kessamoor
