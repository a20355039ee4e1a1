// SPDX-License-Identifier: GPL-3.0-or-later
// The contact sheet: every place with Nirra at her entry point (and the things
// the game draws there), every sprite on both backgrounds, and the intro, drawn
// from the built picture files by the game's own loading and drawing code into
// one PNG beside the data directory, to be looked at. Every file must load into
// the slot the game gives it.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/game.h"
#include "graphics/draw.h"
#include "graphics/figure.h"
#include "graphics/picture.h"
#include "platform/host/files/data_files.h"
#include "support/fake_platform.h"
#include "support/png_reader.h"
#include "survival/survival.h"

namespace {

using namespace kessamoor;
namespace fs = std::filesystem;

// Puts twelve screens into one PNG and checks them: nine places, the sprites on two backgrounds
// and the intro. SetUp loads the pictures into the Game's slots, which the drawing helpers then
// use. Each helper draws on a Screen, and add_panel appends the result to panels as RGB, so the
// same Screen can be drawn over afterwards. The test compares the panels with one another, has
// write_png lay them out and reads the file back to check sampled pixels.
const fs::path DATA = KESSAMOOR_DATA_DIR;
const fs::path SHEET = DATA.parent_path() / "contact_sheet.png";

// With tool at -1 nothing lies there, and enter does not read tool_x and tool_y.
struct PlaceView {
  const char* file;
  int16_t background;
  int16_t entry_x, entry_y;
  int16_t tool, tool_x, tool_y;  // the tool found lying there at levels 1 and 2, or -1
};
// The rows above the text window.
constexpr int PICTURE_AREA_ROWS = 168;

// The order here is the order of the panels. enter compares these file names to decide what else
// to draw, so a name changed here has to change there too.
constexpr std::array<PlaceView, 9> PLACES{{{"RFIELD.BPK", 3, 150, 100, -1, 0, 0},
                                           {"FCREEK.BPK", 3, 150, 100, -1, 0, 0},
                                           {"APPLES.BPK", 3, 150, 100, -1, 0, 0},
                                           {"WFIELD.BPK", 0, 150, 100, -1, 0, 0},
                                           {"PATHS.BPK", 0, 150, 100, OBJ_SLINGSHOT, 220, 100},
                                           {"MEADOWS.BPK", 3, 150, 110, -1, 0, 0},
                                           {"FDEN.BPK", 0, 285, 100, -1, 0, 0},
                                           {"BPATCH.BPK", 3, 150, 50, OBJ_SPEAR, 35, 120},
                                           {"CLEARING.BPK", 0, 150, 100, OBJ_HATCHET, 240, 70}}};

class ContactSheet : public ::testing::Test {
 protected:
  // N comes from the slot, so one helper serves slots of different sizes. EXPECT lets the run go
  // on and name each file that fails.
  template <std::size_t N>
  void load(const char* name, PictureSlot<N>& slot) {
    EXPECT_EQ(load_picture(read_data_file(DATA, name), slot), 1)
        << name << " does not load into its slot";
  }

  void SetUp() override {
    // The place in the list is the slot: the NL frames go to 0 to 2, the NR frames to 3 to 5.
    const char* frames[] = {"NL1.PIC", "NL2.PIC", "NL3.PIC", "NR1.PIC", "NR2.PIC", "NR3.PIC"};
    for (size_t i = 0; i < 6; ++i) load(frames[i], g.figure_frames[i]);
    load("SLINGS.PIC", g.tool_pictures[0]);
    load("HATCHET.PIC", g.tool_pictures[1]);
    load("FSPEAR.PIC", g.tool_pictures[2]);
    load("RABBIT.PIC", g.target_pictures[0]);
    load("FISH.PIC", g.target_pictures[1]);
    const char* animals[] = {"SNAKE.PIC", "COYOTE.PIC", "MTLION.PIC", "FOX.PIC"};
    for (size_t i = 0; i < 4; ++i) load(animals[i], g.animal_pictures[i]);
    load("CAPE.PIC", g.cape_picture);
    load("SMLOGS.PIC", g.logs_pictures[0]);
    load("LGLOGS.PIC", g.logs_pictures[1]);
    load("MIRROR.PIC", g.mirror_picture);
    load("SUN.PIC", g.sun_picture);
    load("FIRE1.PIC", g.fire_pictures[0]);
    load("FIRE2.PIC", g.fire_pictures[1]);
    // After the loads above, as it measures the frames they put in the slots.
    measure_figure_frames(g);
  }

  void add_panel(const Screen& s) {
    panels.emplace_back();
    screen_to_rgb(s, std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(panels.back()));
  }

  // A place as a player finds it: the picture, the shelter's things where the
  // game puts them, the tool found lying there, the fox in its den, Nirra at
  // her entry point and the rabbits or fish some way along their run.
  void enter(const PlaceView& p) {
    Screen& s = g.screen;
    set_clip_rect(s, 0, 0, 319, 199);
    clear_screen(s, 0);
    set_palette(s, 0, 1, p.background);
    EXPECT_EQ(load_screen_picture(read_data_file(DATA, p.file), s), 1) << p.file;
    set_clip_rect(s, 0, 0, 319, 167);
    // Forgets the last place's rabbits or fish, figure and tool, since g goes from place to place.
    g.target_kind = -1;
    g.target_clock = 0;
    g.figure_shown = 0;
    g.figure_x = FIGURE_UNPLACED;
    g.figure_y = -1;
    g.figure_step = 0;
    g.tool_shown = 0;
    const std::string file = p.file;
    if (file == "CLEARING.BPK" || file == "FDEN.BPK") {
      show_sprite(g, 1, 60, 60, g.cape_picture, g.cape_background);
      show_sprite(g, 1, 60, 110, g.fire_pictures[1], g.fire_background);
      // The comparison is the index: the den gets slot 1, LGLOGS.PIC, and the clearing slot 0,
      // SMLOGS.PIC.
      show_sprite(g, 1, 200, 120, g.logs_pictures[file == "FDEN.BPK"], g.logs_background);
    }
    if (file == "CLEARING.BPK")
      for (const LeantoLog& log : leanto_log_lines)
        fill_rect(g.screen, log.x1, log.y1, log.x2, log.y2, 3);
    if (file == "FDEN.BPK") {
      PictureRef fox = g.animal_pictures[3];
      // Centres the fox on 160,80: a picture 40 wide and 20 high would start at 140,70.
      draw_picture(s, fox, static_cast<int16_t>(160 - picture_width(fox) / 2),
                   static_cast<int16_t>(80 - picture_height(fox) / 2), DRAW_TRANSPARENT);
    }
    move_figure(g, p.entry_x, p.entry_y, 0);
    if (p.tool >= 0) {
      // show_tool is handed no position, so the tool's place is set first.
      g.here_tool_id = p.tool;
      g.here_tool_x = p.tool_x;
      g.here_tool_y = p.tool_y;
      show_tool(g, 1, p.tool);
    }
    if (file == "RFIELD.BPK" || file == "FCREEK.BPK") {
      // The comparison gives 1 for the creek and 0 for the field, the indexes of FISH.PIC and
      // RABBIT.PIC in target_pictures.
      g.target_kind = file == "FCREEK.BPK";
      platform.clock = 100;
      // Seventy steps three ticks apart, from 100 to 307. The clock is moved by hand, so how far
      // the targets get does not depend on the machine's speed.
      for (int i = 0; i < 70; ++i, platform.clock += 3) step_targets(g);
    }
  }

  void sprites_on(int16_t background) {
    Screen s;
    set_graphics_mode(s);
    clear_screen(s, 0);
    set_palette(s, 0, 1, background);
    std::vector<PictureRef> all;
    for (const auto& f : g.figure_frames) all.emplace_back(f);
    for (const auto& t : g.tool_pictures) all.emplace_back(t);
    for (const auto& t : g.target_pictures) all.emplace_back(t);
    for (const auto& a : g.animal_pictures) all.emplace_back(a);
    all.emplace_back(g.cape_picture);
    for (const auto& l : g.logs_pictures) all.emplace_back(l);
    all.emplace_back(g.mirror_picture);
    all.emplace_back(g.sun_picture);
    for (const auto& f : g.fire_pictures) all.emplace_back(f);
    int16_t x = 4, y = 4, row_h = 0;
    for (PictureRef p : all) {
      // A sprite that would pass column 316 opens a new row, 6 lines under the tallest of the
      // finished one: after a tallest of 30 at y = 4 the next row is at 40. All three assignments
      // belong to the if.
      if (x + picture_width(p) > 316) x = 4, y = static_cast<int16_t>(y + row_h + 6), row_h = 0;
      draw_picture(s, p, x, y, DRAW_OR);
      x = static_cast<int16_t>(x + picture_width(p) + 6);
      row_h = std::max(row_h, picture_height(p));
    }
    add_panel(s);
  }

  // The intro as setup draws it: one letter at a time through the one slot.
  void intro() {
    Screen s;
    set_graphics_mode(s);
    clear_screen(s, 0);
    set_palette(s, 1, 1, 8);
    struct At {
      const char* file;
      int16_t x, y;
    };
    std::vector<At> at{{"PART1.PIC", 48, 53},  {"PART2.PIC", 91, 53},  {"PART3.PIC", 138, 53},
                       {"PART3.PIC", 188, 53}, {"PART4.PIC", 236, 53}, {"PART5.PIC", 80, 95}};
    for (int16_t i = 0; i < 13; ++i)
      at.push_back({"PART6.PIC", static_cast<int16_t>(10 + 23 * i), 147});
    for (const auto& a : at) {
      // Each load replaces the letter before it, so the drawing has to follow at once.
      load(a.file, g.title_letter);
      draw_picture(s, g.title_letter, a.x, a.y, DRAW_OR);
    }
    add_panel(s);
  }

  void write_png(const fs::path& path, int columns, int scale) {
    const int gap = 8;
    // Rounds up, so a part-filled last row counts: 12 panels in 3 columns give (12 + 2) / 3 = 4
    // rows. The gap stands only between panels, which at scale 2 makes the sheet 3 * 648 - 8 =
    // 1936 wide and 4 * 408 - 8 = 1624 high.
    const int rows = static_cast<int>((panels.size() + columns - 1) / columns);
    const int w = columns * (SCREEN_WIDTH * scale + gap) - gap;
    const int h = rows * (SCREEN_HEIGHT * scale + gap) - gap;
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3), 0x30);
    for (size_t i = 0; i < panels.size(); ++i) {
      int ox = static_cast<int>(i % columns) * (SCREEN_WIDTH * scale + gap);
      int oy = static_cast<int>(i / columns) * (SCREEN_HEIGHT * scale + gap);
      for (int y = 0; y < SCREEN_HEIGHT * scale; ++y)
        for (int x = 0; x < SCREEN_WIDTH * scale; ++x) {
          // Dividing by scale repeats pixels: at scale 2, columns 0 and 1 of a panel's area both
          // take its column 0.
          uint32_t c = panels[i][static_cast<size_t>((y / scale) * SCREEN_WIDTH + x / scale)];
          uint8_t* px = &rgb[static_cast<size_t>(((oy + y) * w + ox + x) * 3)];
          px[0] = static_cast<uint8_t>(c >> 16), px[1] = static_cast<uint8_t>(c >> 8);
          px[2] = static_cast<uint8_t>(c);
        }
    }
    // Closes the file when the function returns, so the sheet is written out before the test reads
    // it back.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.string().c_str(), "wb"), std::fclose);
    ASSERT_TRUE(f) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, &rgb[static_cast<size_t>(y * w * 3)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
  }

  kessamoor::testing::FakePlatform platform;
  Game g{platform};
  std::vector<std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>> panels;
};

TEST_F(ContactSheet, ShowsEveryPlaceAndEverySprite) {
  for (const auto& p : PLACES) {
    enter(p);
    add_panel(g.screen);
  }
  sprites_on(3);
  sprites_on(0);
  intro();

  // Every panel shows something of its own: more than one colour above the text
  // window, and no two panels alike.
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const auto& p = panels[i];
    const auto picture_end = p.begin() + SCREEN_WIDTH * PICTURE_AREA_ROWS;
    EXPECT_NE(std::find_if(p.begin(), picture_end, [&p](uint32_t c) { return c != p[0]; }),
              picture_end)
        << "panel " << i << " is one colour";
    // With j < i each pair is compared once. The two sprite panels hold the same drawing, so they
    // differ only through the background.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(p, panels[j]) << "panels " << j << " and " << i;
  }

  // The sheet holds the panels as drawn, each pixel a 2x2 block.
  constexpr int COLUMNS = 3, SCALE = 2, GAP = 8;
  write_png(SHEET, COLUMNS, SCALE);
  const kessamoor::testing::PngImage sheet = kessamoor::testing::read_png(SHEET);
  ASSERT_FALSE(sheet.pixels.empty());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const int ox = static_cast<int>(i % COLUMNS) * (SCREEN_WIDTH * SCALE + GAP);
    const int oy = static_cast<int>(i / COLUMNS) * (SCREEN_HEIGHT * SCALE + GAP);
    for (int y = 0; y < SCREEN_HEIGHT; y += 7)
      for (int x = 0; x < SCREEN_WIDTH; x += 5) {
        // The + 1 reads the lower right pixel of each 2x2 block, so the doubling is checked too:
        // in the first panel, x = 5 is read at sheet column 11.
        const auto at = static_cast<std::size_t>(
            (oy + SCALE * y + 1) * static_cast<int>(sheet.width) + ox + SCALE * x + 1);
        ASSERT_EQ(sheet.pixels[at],
                  panels[i][static_cast<std::size_t>(y * SCREEN_WIDTH + x)] & 0xFFFFFFu)
            << "panel " << i << " at " << x << "," << y;
      }
  }
}

}  // namespace
