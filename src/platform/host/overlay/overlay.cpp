// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/overlay/overlay.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/host/input/port_keys.h"
#include "text/font.h"

namespace kessamoor {

namespace {

constexpr int GLYPH = 8;
constexpr int MAX_CHARS = SCREEN_WIDTH / GLYPH - 2;  // a frame and a margin each side
constexpr uint32_t FILL = 0x000000, FRAME = 0x55FFFF, TEXT = 0xFFFFFF, TITLE = 0xFFFF55;
constexpr int TOP_MARGIN = 6;

void fill(ShownPixels rgb, int x1, int y1, int x2, int y2, uint32_t colour) {
  for (int y = std::max(y1, 0); y <= std::min(y2, SCREEN_HEIGHT - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, SCREEN_WIDTH - 1); ++x)
      rgb[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = colour;
}

void draw_text(ShownPixels rgb, int x, int y, std::string_view text, uint32_t colour) {
  for (char c : text) {
    const Glyph& g = font_glyph(c);
    for (int row = 0; row < GLYPH; ++row)
      for (int col = 0; col < GLYPH; ++col)
        if (g[static_cast<std::size_t>(row)] & (0x80 >> col))
          fill(rgb, x + col, y + row, x + col, y + row, colour);
    x += GLYPH;
  }
}

}  // namespace

PanelRows draw_panel(ShownPixels rgb, const std::vector<std::string>& lines, PanelPlace place) {
  if (lines.empty()) return {};
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int chars = std::min(static_cast<int>(widest), MAX_CHARS);
  const int rows = std::min(static_cast<int>(lines.size()), (SCREEN_HEIGHT - GLYPH - 2) / GLYPH);
  // The text with half a glyph of room all round, inside a frame one pixel wide.
  const int w = chars * GLYPH + GLYPH + 2, h = rows * GLYPH + GLYPH + 2;
  const int x = (SCREEN_WIDTH - w) / 2;
  const int y = place == PanelPlace::middle ? (SCREEN_HEIGHT - h) / 2 : TOP_MARGIN;
  fill(rgb, x, y, x + w - 1, y + h - 1, FRAME);
  fill(rgb, x + 1, y + 1, x + w - 2, y + h - 2, FILL);
  for (int i = 0; i < rows; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    draw_text(rgb, x + 1 + GLYPH / 2, y + 1 + GLYPH / 2 + i * GLYPH,
              std::string_view(line).substr(0, static_cast<std::size_t>(chars)),
              line.starts_with(' ') ? TEXT : TITLE);
  }
  return {y, y + h - 1};
}

void Overlay::notice(std::string text, uint64_t now_ms) {
  notice_ = std::move(text);
  notice_end_ = now_ms + NOTICE_MS;
}

void Overlay::notice(const ContextMessage& message, uint64_t now_ms, std::string_view value) {
  std::string text = translate(catalogue_, message.context, message.english);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  notice(std::move(text), now_ms);
}

Overlay::View Overlay::view(uint64_t now_ms) const {
  return {held_, now_ms < notice_end_ ? notice_ : std::string(), catalogue_};
}

PanelRows Overlay::draw(ShownPixels rgb, const View& view, PortHost host) {
  PanelRows rows;
  auto cover = [&rows](PanelRows r) {
    if (r.last < r.first) return;
    rows = rows.last < rows.first
               ? r
               : PanelRows{std::min(rows.first, r.first), std::max(rows.last, r.last)};
  };
  const Catalogue* c = view.catalogue;
  if (!view.notice.empty()) cover(draw_panel(rgb, {view.notice}, PanelPlace::top));
  if (view.held == Held::help) cover(draw_panel(rgb, help_lines(host, c), PanelPlace::middle));
  if (view.held == Held::paused) {
    const ContextMessage title = NC_("help panel", "Paused"),
                         line = NC_("help panel", " Any key goes on.");
    cover(draw_panel(
        rgb, {translate(c, title.context, title.english), translate(c, line.context, line.english)},
        PanelPlace::middle));
  }
  return rows;
}

namespace {

// Each a whole line of the panel, as the translators see it.
constexpr std::array<ContextMessage, 7> GAME_KEYS{{
    // TRANSLATORS: a line of the help panel, 38 letters at the most; one that starts
    // with a blank is text, one that does not a heading. A line of the game's keys
    // may become two, split by "\n"; the keys' letters stay the game's own.
    NC_("help panel", "The game's keys"),
    NC_("help panel", " i j k m  walk up, left, right, down"),
    NC_("help panel", " u  pick up      d  put down"),
    NC_("help panel", " l  look around  h  what Nirra holds"),
    NC_("help panel", " c  chop         s  scores"),
    NC_("help panel", " o p  aim left, right     r  shoot"),
    NC_("help panel", " q  quit"),
}};

}  // namespace

std::vector<std::string> help_lines(PortHost host, const Catalogue* c) {
  const auto tr = [c](const ContextMessage& m) { return translate(c, m.context, m.english); };
  std::vector<std::string> l;
  // A translation may take two lines for one of the English.
  for (const ContextMessage& m : GAME_KEYS)
    for (std::string_view rest = tr(m);;) {
      const std::size_t lf = rest.find('\n');
      l.emplace_back(rest.substr(0, lf));
      if (lf == std::string_view::npos) break;
      rest.remove_prefix(lf + 1);
    }
  l.push_back("");
  l.push_back(tr(host == PortHost::page ? NC_("help panel", "The page's keys")
                                        : NC_("help panel", "The window's keys")));
  // One line an action, its keys side by side.
  for (std::size_t i = 0; i < PORT_KEYS.size();) {
    std::string keys = " ";
    std::size_t j = i;
    for (; j < PORT_KEYS.size() && PORT_KEYS[j].action == PORT_KEYS[i].action; ++j)
      keys += std::string(j > i ? ", " : "") + (PORT_KEYS[j].alt ? "Alt+" : "") +
              std::string(PORT_KEYS[j].key);
    keys.resize(std::max<std::size_t>(keys.size() + 2, 6), ' ');
    if (host_has(host, PORT_KEYS[i].action)) l.push_back(keys + tr(PORT_KEYS[i].what));
    i = j;
  }
  l.push_back("");
  l.push_back(tr(NC_("help panel", " Any key goes back to the game.")));
  return l;
}

}  // namespace kessamoor
