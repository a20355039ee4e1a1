// SPDX-License-Identifier: GPL-3.0-or-later
// The port's own panels — help, "Paused", a passing notice — drawn with the game's
// font over the picture as it is shown (the 320x200 RGB image the window scales),
// never into the game's screen memory, so that they change nothing of the game.
// Any backend that shows the screen as RGB pixels can put them over it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/draw.h"
#include "platform/host/input/port_keys.h"
#include "text/catalogue.h"

namespace kessamoor {

using ShownPixels = std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>;

// The picture's rows a panel covered, first and last (empty when last < first).
struct PanelRows {
  int first = 0, last = -1;
  bool operator==(const PanelRows&) const = default;
};

enum class PanelPlace { middle, top };

// Lines of text in a framed box, centred across the picture and either in its
// middle or near its top. A line that does not start with a blank is a heading,
// drawn in yellow; what does not fit on the picture is left out.
PanelRows draw_panel(ShownPixels rgb, const std::vector<std::string>& lines, PanelPlace place);

// Who shows the panels: the window has every port key; the page leaves F12 to the
// browser (its developer tools) and saves no screenshots of its own.
enum class PortHost { window, page };

// Whether the host carries out an action of the port's keys.
constexpr bool host_has(PortHost host, PortAction action) {
  return host == PortHost::window || action != PortAction::SCREENSHOT;
}

// What the port shows over the picture now. A held panel (help or "Paused")
// stays until the player closes it, and the game's clock stands still meanwhile;
// a notice shows for a few seconds while the game goes on.
class Overlay {
 public:
  enum class Held { none, paused, help };
  static constexpr uint64_t NOTICE_MS = 3000;

  void hold(Held panel) { held_ = panel; }
  // Puts up the panel of a port key (help, the pause); false for a key with none.
  bool hold_for(PortAction action) {
    if (action == PortAction::HELP) hold(Held::help);
    if (action == PortAction::PAUSE) hold(Held::paused);
    return action == PortAction::HELP || action == PortAction::PAUSE;
  }
  Held held() const { return held_; }
  // The panels speak the game's language (nullptr: English).
  void speak(const Catalogue* catalogue) { catalogue_ = catalogue; }
  // A notice from now_ms on, in place of any notice before it.
  void notice(std::string text, uint64_t now_ms);
  // The same in the panels' language, with value in place of its "%s".
  void notice(const ContextMessage& message, uint64_t now_ms, std::string_view value = {});
  // How long a wait under a held panel may sleep from now_ms: until a notice over
  // it is due to go, and a second at the most.
  uint64_t panel_wait_ms(uint64_t now_ms) const {
    return notice_end_ > now_ms ? std::min<uint64_t>(notice_end_ - now_ms + 1, 1000) : 1000;
  }

  // What shows at a moment: equal views draw the same pixels.
  struct View {
    Held held = Held::none;
    std::string notice;
    const Catalogue* catalogue = nullptr;
    bool operator==(const View&) const = default;
  };
  View view(uint64_t now_ms) const;
  // Draws a view over rgb; the rows covered.
  static PanelRows draw(ShownPixels rgb, const View& view, PortHost host = PortHost::window);

 private:
  Held held_ = Held::none;
  std::string notice_;
  const Catalogue* catalogue_ = nullptr;
  uint64_t notice_end_ = 0;
};

// The help panel's lines, in the catalogue's language: the game's keys, then the host's.
std::vector<std::string> help_lines(PortHost host = PortHost::window,
                                    const Catalogue* catalogue = nullptr);

}  // namespace kessamoor
