// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of whole games from bytes, for the fuzz targets that play them: the
// opening that answers the questions, then every two bytes a command and what goes
// with it (a walk and its length, a typed word, an answer, a wait, a burst of keys).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kessamoor::fuzz {

inline constexpr std::array<const char*, 17> WORDS = {
    "berries", "fish",  "apple", "wheat",  "rabbits", "logs",   "slingshot", "hatchet", "spear",
    "flowers", "water", "berry", "mirror", "apples",  "rabbit", "log",       "flower"};
inline constexpr std::array<const char*, 8> KEYS = {"f1",  "up",         "kp5",         "esc",
                                                    "tab", "ctrl+prtsc", "shift+prtsc", "alt+x"};
inline constexpr std::array<int, 8> WAITS = {5, 30, 100, 200, 400, 800, 1700, 2500};

// A word, or its first letters.
inline std::string word(uint8_t b) {
  const std::string w = WORDS[b % WORDS.size()];
  return w.substr(0, 1 + (b / WORDS.size()) % w.size());
}

inline void command(std::string& s, uint8_t what, uint8_t b) {
  switch (what % 12) {
    case 0:
    case 1:
      s += "keys " + std::string(1 + (b >> 2) % 48, "ijkm"[b & 3]) + "\n";
      break;
    case 2:
      s += "keys u\nkeys " + word(b) + "\nenter\n";
      break;
    case 3:
      s += "keys d\nkeys " + word(b) + "\nenter\nkeys " + std::string(1, "lwf1234yn"[b % 9]) + "\n";
      break;
    case 4:
      s += "keys " + std::string(1 + b % 7, 'c') + "\n";
      break;
    case 5:
      s += std::string("keys ") + "op"[b & 1] + "\nkeys " + "sf"[(b >> 1) & 1] + "\nkeys r\n";
      break;
    case 6:
      s += std::string("keys ") + "hls"[b % 3] + "\n";
      break;
    case 7:
      s += std::string("keys q\nkeys ") + (b == 255 ? 'y' : 'n') + "\n";
      break;
    case 8:
      s += "wait " + std::to_string(WAITS[b % WAITS.size()]) + "\n";
      break;
    case 9:
      s += std::string("keys ") + "ynlwf1234sf"[b % 11] + "\n";
      break;
    case 10:
      s += std::string("key ") + KEYS[b % KEYS.size()] + "\n";
      break;
    default:  // keys piling up faster than the game reads them
      s += "burst " + std::string(1 + b % 80, static_cast<char>('a' + b % 26)) + "\n";
      break;
  }
}

// Past the intro, the title and the hints; then the answers: no sound, ready, the
// level and the shelter.
inline std::string opening(int level, bool cave) {
  return "space\nspace\nspace\nkeys n\nkeys y\nkeys " + std::to_string(level) + "\nkeys " +
         (cave ? "c" : "l") + "\n";
}

}  // namespace kessamoor::fuzz
