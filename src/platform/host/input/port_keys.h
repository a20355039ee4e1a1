// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the port keeps for itself: they never reach the game, which has no use
// for them. One table, so that the window, the page and the help panel agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kessamoor {

enum class PortAction : uint8_t {
  HELP,         // the panel of keys
  READ_ALOUD,   // reading the text aloud, on or off
  REPEAT_TEXT,  // read the last text again
  MUTE,         // the sound, off or on
  PAUSE,        // freeze the game until any key
  FULL_SCREEN,  // full screen, or back to the window
  SCREENSHOT,   // save the screen as a picture
};

struct PortKey {
  // The key as printed on it, which is also its name to SDL and to the browser
  // (KeyboardEvent.code), but for Enter, which SDL calls Return.
  std::string_view key;
  bool alt;  // only with Alt held
  PortAction action;
  std::string_view what;  // for the help panel
};

inline constexpr std::array<PortKey, 9> PORT_KEYS{{
    {"F1", false, PortAction::HELP, "these keys"},
    {"F2", false, PortAction::READ_ALOUD, "read aloud on or off"},
    {"F3", false, PortAction::REPEAT_TEXT, "read the last words again"},
    {"F4", false, PortAction::MUTE, "sound off or on"},
    {"F5", false, PortAction::PAUSE, "pause"},
    {"Pause", false, PortAction::PAUSE, "pause"},
    {"F11", false, PortAction::FULL_SCREEN, "full screen"},
    {"Enter", true, PortAction::FULL_SCREEN, "full screen"},
    {"F12", false, PortAction::SCREENSHOT, "save the screen as a picture"},
}};

// The action of a key by its name ("F4", "Pause"; "Return" is Enter), or none.
constexpr std::optional<PortAction> port_action_for_key(std::string_view key, bool alt) {
  if (key == "Return") key = "Enter";
  for (const PortKey& k : PORT_KEYS)
    if (k.key == key && (!k.alt || alt)) return k.action;
  return std::nullopt;
}

}  // namespace kessamoor
