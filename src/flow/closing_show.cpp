// SPDX-License-Identifier: GPL-3.0-or-later
// The closing show of a decorated win: four colour wipes, each followed by a butterfly
// flying across the screen and leaving its trail, every butterfly announced by two
// rising notes; then "The End". Straight lines only, no picture files.
#include <array>
#include <span>

#include "core/clock.h"
#include "core/game.h"
#include "flow/winter.h"
#include "graphics/draw.h"
#include "sound/sound.h"
#include "text/window.h"

namespace kessamoor {

namespace {

struct Point {
  int16_t x, y;
};

// A point of the butterfly, relative to its origin, on the screen.
constexpr Point at(Point origin, Point d) {
  return {static_cast<int16_t>(origin.x + d.x), static_cast<int16_t>(origin.y + d.y)};
}

// Where each butterfly of a flight is drawn, in flying order.
constexpr Point FLIGHT_1[] = {{16, 7},    {44, 37},   {58, 77},  {67, 117}, {87, 147}, {141, 157},
                              {181, 137}, {193, 107}, {204, 72}, {216, 37}, {263, 18}};
constexpr Point FLIGHT_2[] = {{263, 97}, {244, 122}, {227, 147}, {193, 157}, {170, 132}, {159, 102},
                              {147, 67}, {119, 42},  {79, 22},   {44, 32},   {0, 62}};
constexpr Point FLIGHT_3[] = {{56, 0},    {39, 37},   {27, 72},   {56, 97},   {96, 117},
                              {124, 147}, {170, 157}, {221, 152}, {263, 132}, {256, 97},
                              {221, 67},  {193, 32},  {199, 0}};
constexpr Point FLIGHT_4[] = {{263, 12},  {256, 52}, {263, 82}, {263, 122}, {239, 152}, {181, 142},
                              {136, 152}, {80, 157}, {44, 142}, {33, 102},  {21, 67},   {33, 32},
                              {90, 22},   {138, 37}, {181, 17}, {221, 0}};
constexpr std::span<const Point> butterfly_paths[] = {FLIGHT_1, FLIGHT_2, FLIGHT_3, FLIGHT_4};

// The butterfly, drawn relative to its origin: antennae and body, the two wings and
// their markings.
constexpr Point ANTENNAE[] = {{24, 5},  {25, 5}, {26, 6}, {26, 7}, {27, 8}, {27, 9}, {28, 10},
                              {29, 10}, {30, 9}, {30, 8}, {31, 7}, {31, 6}, {32, 5}, {33, 5}};
constexpr Point HEAD[] = {{27, 11}, {31, 11}};
constexpr Point BODY[] = {{29, 12}, {30, 12}, {28, 13}, {28, 24}, {29, 24}, {29, 13}, {30, 13},
                          {30, 24}, {31, 24}, {31, 13}, {29, 25}, {29, 31}, {30, 31}, {30, 25}};
constexpr Point WING_4[] = {{14, 3}, {10, 3}, {9, 4},   {16, 4}, {17, 5}, {8, 5},
                            {7, 6},  {18, 6}, {7, 7},   {19, 7}, {20, 8}, {5, 8},
                            {5, 9},  {22, 9}, {23, 10}, {5, 10}, {5, 11}, {24, 11}};
constexpr Point WING_5[] = {{25, 12}, {5, 12},  {5, 13},  {26, 13}, {26, 14}, {5, 14},
                            {5, 15},  {26, 15}, {26, 16}, {6, 16},  {5, 17},  {26, 17},
                            {26, 18}, {7, 18},  {7, 18},  {7, 19},  {26, 19}};
constexpr Point WING_6[] = {{25, 12}, {5, 12},  {5, 13},  {26, 13}, {26, 14}, {5, 14},
                            {5, 15},  {26, 15}, {26, 16}, {6, 16},  {5, 17},  {26, 17},
                            {26, 18}, {7, 18},  {7, 19},  {26, 19}};
constexpr Point WING_7[] = {{26, 20}, {8, 20},  {10, 21}, {26, 21}, {26, 22}, {8, 22},
                            {7, 23},  {26, 23}, {26, 24}, {6, 24},  {6, 25},  {27, 25},
                            {26, 26}, {6, 26},  {6, 27},  {25, 27}};
constexpr Point WING_8[] = {{24, 28}, {6, 28}, {6, 29}, {23, 29}, {22, 30}, {6, 30}, {7, 30},
                            {21, 31}, {7, 31}, {7, 32}, {20, 32}, {7, 32},  {8, 33}, {17, 33}};
constexpr Point WING_9[] = {{41, 33}, {50, 33}, {51, 32}, {39, 32}, {38, 31}, {51, 31},
                            {52, 30}, {37, 30}, {36, 29}, {53, 29}, {53, 28}, {34, 28},
                            {33, 27}, {53, 27}, {53, 26}, {32, 26}};
constexpr Point WING_10[] = {{41, 33}, {50, 33}, {51, 32}, {39, 32}, {38, 31}, {51, 31},
                             {52, 30}, {37, 30}, {35, 29}, {53, 29}, {53, 28}, {34, 28},
                             {33, 27}, {53, 27}, {53, 26}, {32, 26}};
constexpr Point WING_11[] = {{31, 25}, {52, 25}, {53, 24}, {32, 24}, {32, 23}, {52, 23},
                             {51, 22}, {32, 22}, {32, 21}, {48, 21}, {51, 20}, {32, 20},
                             {32, 19}, {52, 19}, {52, 18}, {32, 18}};
constexpr Point WING_12[] = {{32, 17}, {53, 17}, {53, 16}, {32, 16}, {32, 15}, {54, 15},
                             {54, 14}, {32, 14}, {32, 13}, {54, 13}, {54, 12}, {32, 12},
                             {34, 11}, {54, 11}, {54, 10}, {35, 10}};
constexpr Point WING_13[] = {{36, 9}, {54, 9}, {54, 8}, {36, 8}, {37, 7}, {54, 7}, {54, 6},
                             {38, 6}, {39, 5}, {53, 5}, {52, 4}, {40, 4}, {42, 3}, {49, 3}};
constexpr Point MARK_14[] = {{33, 18}, {45, 8}, {46, 8},  {37, 15},
                             {39, 14}, {47, 9}, {47, 10}, {45, 12}};
constexpr Point MARK_15[] = {{39, 17}, {47, 17}, {47, 16}, {43, 16}, {44, 15}, {47, 15}, {33, 21},
                             {44, 30}, {45, 30}, {38, 24}, {40, 25}, {47, 29}, {47, 28}, {45, 26}};
constexpr Point MARK_16[] = {{25, 21}, {14, 30}, {13, 30}, {15, 24},
                             {13, 25}, {12, 29}, {11, 28}, {15, 26}};
constexpr Point MARK_17[] = {{18, 17}, {11, 17}, {11, 16}, {14, 16}, {13, 15}, {11, 15}};
constexpr Point MARK_18[] = {{25, 18}, {14, 8}, {13, 8},  {21, 15}, {12, 9},
                             {12, 10}, {11, 9}, {18, 13}, {14, 12}, {11, 10}};

struct Polyline {
  int16_t colour;
  std::span<const Point> points;
};

constexpr Polyline BUTTERFLY[] = {
    {0, ANTENNAE}, {0, HEAD},    {0, BODY},    {3, WING_4},  {3, WING_5},  {3, WING_6},
    {3, WING_7},   {3, WING_8},  {3, WING_9},  {3, WING_10}, {3, WING_11}, {3, WING_12},
    {3, WING_13},  {2, MARK_14}, {2, MARK_15}, {2, MARK_16}, {2, MARK_17}, {2, MARK_18}};

constexpr int16_t FIRST_NOTE = 205;
constexpr int16_t NOTE_STEP = 10;    // the second note of a pair, above the first
constexpr int16_t FLIGHT_RISE = 15;  // each butterfly's pair, above the one before
constexpr int16_t WIPE_COLOUR = 1;
// A wipe is shown in about this many frames, a second on the display.
constexpr int WIPE_FRAMES = 64;

// Draws `count` lines of a wipe, showing the screen every few lines.
template <class DrawLine>
void wipe(Game& g, int count, DrawLine draw) {
  const int lines_a_frame = (count + WIPE_FRAMES - 1) / WIPE_FRAMES;
  for (int i = 0; i < count; ++i) {
    draw(static_cast<int16_t>(i));
    if ((i + 1) % lines_a_frame == 0 || i + 1 == count) g.platform.frame();
  }
}

void wipe_left_to_right(Game& g) {
  wipe(g, SCREEN_WIDTH, [&](int16_t x) { draw_line(g.screen, x, 0, x, 193, WIPE_COLOUR); });
}

void wipe_bottom_up(Game& g) {
  wipe(g, 192, [&](int16_t i) {
    const auto y = static_cast<int16_t>(191 - i);
    draw_line(g.screen, 0, y, 319, y, WIPE_COLOUR);
  });
}

void wipe_right_to_left(Game& g) {
  wipe(g, SCREEN_WIDTH, [&](int16_t i) {
    const auto x = static_cast<int16_t>(319 - i);
    draw_line(g.screen, x, 192, x, 0, WIPE_COLOUR);
  });
}

void new_colours(Game& g, int16_t palette) {
  set_palette(g.screen, palette, 1, 8);
  clear_screen(g.screen, 0);
}

// Two notes, then the butterfly at its origin; the next butterfly's notes are higher.
void draw_butterfly(Game& g, Point origin, int16_t& note_frequency) {
  play_note(g, note_frequency, 2);
  play_note(g, static_cast<int16_t>(note_frequency + NOTE_STEP), 2);
  note_frequency = static_cast<int16_t>(note_frequency + FLIGHT_RISE);
  for (const Polyline& line : BUTTERFLY) {
    for (size_t i = 1; i < line.points.size(); ++i) {
      const Point from = at(origin, line.points[i - 1]), to = at(origin, line.points[i]);
      draw_line(g.screen, from.x, from.y, to.x, to.y, line.colour);
    }
  }
  g.platform.frame();  // so that the last butterfly of a flight is seen too
}

void butterfly_flight(Game& g, std::span<const Point> path) {
  int16_t note_frequency = FIRST_NOTE;
  for (const Point origin : path) {
    pause_ticks(g, 5);
    draw_butterfly(g, origin, note_frequency);
  }
}

}  // namespace

void closing_show(Game& g) {
  pause_ticks(g, 60);
  new_colours(g, 1);
  wipe_left_to_right(g);
  butterfly_flight(g, butterfly_paths[0]);
  new_colours(g, 0);
  wipe_bottom_up(g);
  butterfly_flight(g, butterfly_paths[1]);
  new_colours(g, 0);
  wipe_bottom_up(g);
  butterfly_flight(g, butterfly_paths[2]);
  new_colours(g, 1);
  wipe_right_to_left(g);
  butterfly_flight(g, butterfly_paths[3]);
  new_colours(g, 1);
  say_at(g, 15, 12, "The End");
  pause_ticks(g, 100);
}

}  // namespace kessamoor
