// SPDX-License-Identifier: GPL-3.0-or-later
// The port's panels over the shown picture: where they land, that they draw the
// game's own glyphs and touch nothing else, how long a notice stays, and that the
// help names every key the port keeps.
#include "platform/host/overlay/overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/input/port_keys.h"
#include "text/font.h"

namespace kessamoor {
namespace {

constexpr uint32_t PICTURE = 0x123456;

struct Shown {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, PICTURE);
  ShownPixels rgb() { return ShownPixels(pixels.data(), pixels.size()); }
  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]; }
};

TEST(Panel, LandsInItsPlaceAndStaysOnThePicture) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    PanelPlace place;
    PanelRows rows;
  };
  const std::vector<Case> cases{
      {"a notice near the top", {"Saved"}, PanelPlace::top, {6, 23}},
      {"two lines in the middle", {"Paused", " Any key"}, PanelPlace::middle, {87, 112}},
      {"more lines than fit", std::vector<std::string>(40, " line"), PanelPlace::middle, {3, 196}},
      {"a line wider than the picture", {std::string(60, 'w')}, PanelPlace::top, {6, 23}},
      {"nothing", {}, PanelPlace::middle, {0, -1}},
  };
  for (const Case& c : cases) {
    Shown shown;
    EXPECT_EQ(draw_panel(shown.rgb(), c.lines, c.place), c.rows) << c.what;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      const bool covered = y >= c.rows.first && y <= c.rows.last;
      int changed = 0;
      for (int x = 0; x < SCREEN_WIDTH; ++x) changed += shown.at(x, y) != PICTURE;
      if (covered)
        EXPECT_GT(changed, 0) << c.what << ", row " << y;
      else
        ASSERT_EQ(changed, 0) << c.what << ": row " << y << " is not the panel's";
    }
  }
}

// Each character is its glyph of the game's font, a heading in yellow and the
// rest in white on black, inside a frame; left and right of the frame the picture
// shows as it was.
TEST(Panel, DrawsTheGamesGlyphsInsideAFrame) {
  Shown shown;
  const PanelRows rows = draw_panel(shown.rgb(), {"Paused", " Any key."}, PanelPlace::middle);
  const int width = 9 * 8 + 8 + 2, left = (SCREEN_WIDTH - width) / 2;
  EXPECT_EQ(shown.at(left - 1, rows.first + 5), PICTURE);
  EXPECT_EQ(shown.at(left + width, rows.first + 5), PICTURE);
  EXPECT_EQ(shown.at(left, rows.first + 5), 0x55FFFFu);
  EXPECT_EQ(shown.at(left + width - 1, rows.last), 0x55FFFFu);
  struct Glyphs {
    std::string text;
    int row;
    uint32_t colour;
  };
  for (const Glyphs& line : {Glyphs{"Paused", 0, 0xFFFF55}, Glyphs{" Any key.", 1, 0xFFFFFF}}) {
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const Glyph& glyph = font_glyph(line.text[i]);
      const int x0 = left + 1 + 4 + static_cast<int>(i) * 8, y0 = rows.first + 1 + 4 + line.row * 8;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool ink = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
          ASSERT_EQ(shown.at(x0 + x, y0 + y), ink ? line.colour : 0u)
              << "'" << line.text[i] << "' at " << x << "," << y;
        }
    }
  }
}

TEST(Overlay, ANoticeShowsForAFewSecondsAndAHeldPanelUntilClosed) {
  Overlay o;
  EXPECT_EQ(o.view(0), Overlay::View{});
  o.notice("Saved as kessamoor-0001.png", 1000);
  EXPECT_EQ(o.view(1000).notice, "Saved as kessamoor-0001.png");
  EXPECT_EQ(o.view(1000 + Overlay::NOTICE_MS - 1).notice, "Saved as kessamoor-0001.png");
  EXPECT_EQ(o.view(1000 + Overlay::NOTICE_MS).notice, "");
  o.notice("Saved as kessamoor-0002.png", 2000);  // the newer one, for as long again
  EXPECT_EQ(o.view(2000 + Overlay::NOTICE_MS - 1).notice, "Saved as kessamoor-0002.png");
  o.hold(Overlay::Held::paused);
  EXPECT_EQ(o.view(1'000'000).held, Overlay::Held::paused);
  EXPECT_NE(o.view(1'000'000), Overlay::View{});

  // Nothing held and no notice: the picture as it was.
  o.hold(Overlay::Held::none);
  Shown shown;
  EXPECT_EQ(Overlay::draw(shown.rgb(), o.view(1'000'000)), PanelRows{});
  EXPECT_EQ(shown.pixels, Shown().pixels);
}

// The window's help names every key the port keeps; the page's leaves out F12, which
// the browser keeps. Both fit the picture, in every language, with the font's letters,
// and so do the pause panel and the notices.
TEST(Overlay, HelpNamesEveryKeyItsHostKeepsAndFitsThePicture) {
  std::vector<const Catalogue*> languages = {nullptr};
  for (const Catalogue& c : catalogues()) languages.push_back(&c);
  for (const Catalogue* c : languages)
    for (PortHost host : {PortHost::window, PortHost::page}) {
      const std::string language(c ? c->code : "en");
      const std::vector<std::string> help = help_lines(host, c);
      for (const PortKey& k : PORT_KEYS) {
        const std::string key = (k.alt ? "Alt+" : "") + std::string(k.key);
        const std::string what = translate(c, k.what.context, k.what.english);
        bool named = false;
        for (const std::string& line : help)
          named = named || ((line.find(" " + key + " ") != std::string::npos ||
                             line.find(" " + key + ",") != std::string::npos) &&
                            line.find(what) != std::string::npos);
        EXPECT_EQ(named, host_has(host, k.action)) << language << " " << key << ": " << what;
      }
      Shown shown;
      const PanelRows rows = draw_panel(shown.rgb(), help, PanelPlace::middle);
      EXPECT_EQ(rows.last - rows.first + 1, static_cast<int>(help.size()) * 8 + 10)
          << language << ": lines left out";
      std::vector<std::string> lines = help;
      for (const char* paused : {"Paused", " Any key goes on."})
        lines.emplace_back(translate(c, "help panel", paused));
      // And the notices, a screenshot's name in place of its %s.
      for (const CatalogueMessage& m : c ? c->messages : std::span<const CatalogueMessage>{})
        if (m.key.starts_with(std::string_view("notice\4", 7))) {
          Overlay o;
          o.speak(c);
          o.notice({"notice", m.key.data() + 7}, 0, "kessamoor-0001.png");
          lines.push_back(o.view(0).notice);
        }
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 38u) << language << ": " << line;
        for (const char ch : line) EXPECT_TRUE(font_draws(ch)) << language << ": " << line;
      }
    }
  EXPECT_FALSE(host_has(PortHost::page, PortAction::SCREENSHOT));
}

}  // namespace
}  // namespace kessamoor
