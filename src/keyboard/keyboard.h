// The game's own keyboard driver: raw scan codes in a ring of 64, the scan-code
// table and the modifier word tracked as codes are taken out.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

constexpr int16_t KEY_NONE = -1;
constexpr int RING_SIZE = 64;

enum : uint16_t { MOD_CTRL = 0x8000, MOD_ALT = 0x4000, MOD_SHIFT = 0x2000 };

// Key codes beyond ASCII that the game looks at.
enum : uint8_t { KEYCODE_PRTSC = 0x84, KEYCODE_KP_DEL = 0xAC };

struct KeyboardDriver {
  bool installed = false;
  uint16_t write_index = 0;
  uint16_t read_index = 0;
  uint16_t modifiers = 0;
  uint16_t free_count = RING_SIZE;
  std::array<uint8_t, RING_SIZE> ring{};
  // How many times the game has read the ring and found it empty; a scripted
  // typist waits for this before the next key.
  uint32_t empty_reads = 0;
};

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
