// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the port keeps for itself: they never reach the game, which has no use
// for them. One table, so that the window, the page and the help panel agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/catalogue.h"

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
  ContextMessage what;  // for the help panel, in the game's language
};

inline constexpr std::array<PortKey, 9> PORT_KEYS{{
    {"F1", false, PortAction::HELP, NC_("help panel", "these keys")},
    {"F2", false, PortAction::READ_ALOUD, NC_("help panel", "read aloud on or off")},
    {"F3", false, PortAction::REPEAT_TEXT, NC_("help panel", "read the last words again")},
    {"F4", false, PortAction::MUTE, NC_("help panel", "sound off or on")},
    {"F5", false, PortAction::PAUSE, NC_("help panel", "pause")},
    {"Pause", false, PortAction::PAUSE, NC_("help panel", "pause")},
    {"F11", false, PortAction::FULL_SCREEN, NC_("help panel", "full screen")},
    {"Enter", true, PortAction::FULL_SCREEN, NC_("help panel", "full screen")},
    {"F12", false, PortAction::SCREENSHOT, NC_("help panel", "save the screen as a picture")},
}};

// The action of a key by its name ("F4", "Pause"; "Return" is Enter), or none.
constexpr std::optional<PortAction> port_action_for_key(std::string_view key, bool alt) {
  if (key == "Return") key = "Enter";
  for (const PortKey& k : PORT_KEYS)
    if (k.key == key && (!k.alt || alt)) return k.action;
  return std::nullopt;
}

}  // namespace kessamoor
