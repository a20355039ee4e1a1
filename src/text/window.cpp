// SPDX-License-Identifier: GPL-3.0-or-later
// The text window: four rows under the picture that behave like the last lines of
// a teleprinter, the console that draws characters into the screen memory, the
// positioned text of the title and closing screens, and the list line.
#include "text/window.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/clock.h"
#include "core/game.h"
#include "graphics/draw.h"
#include "keyboard/keyboard.h"
#include "text/font.h"

namespace kessamoor {

namespace {

constexpr int16_t GRID_COLUMNS = 40;
constexpr int16_t GRID_ROWS = 25;
constexpr int CELL = 8;
constexpr uint8_t TEXT_COLOUR = 3;

// Room for four whole rows of the window, and a page's line.
constexpr std::size_t SAY_BUFFER = 200;
constexpr std::size_t SAY_AT_BUFFER = 60;
constexpr std::size_t LIST_ENTRY_BUFFER = 40;

// One glyph row as eight 2-bit pixels: a set bit becomes the text colour.
constexpr uint16_t glyph_row_pixels(uint8_t bits) {
  uint16_t pixels = 0;
  for (int x = 0; x < 8; ++x) {
    if ((bits & (0x80 >> x)) != 0)
      pixels = static_cast<uint16_t>(pixels | (TEXT_COLOUR << (14 - 2 * x)));
  }
  return pixels;
}

// Every glyph row's pixels, worked out once: a kept game played again before its
// first frame writes every line it ever showed.
constexpr auto GLYPH_ROW_PIXELS = [] {
  std::array<uint16_t, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits)
    table[bits] = glyph_row_pixels(static_cast<uint8_t>(bits));
  return table;
}();

// The whole cell is written, glyph and background, so a character replaces
// whatever the cell showed before.
void draw_cell(Screen& s, int16_t col, int16_t row, char c) {
  const Glyph& glyph = font_glyph(c);
  for (int r = 0; r < CELL; ++r) {
    const int offset = pixel_offset(col * CELL, row * CELL + r);
    const uint16_t pixels = GLYPH_ROW_PIXELS[glyph[static_cast<std::size_t>(r)]];
    s.memory[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(pixels >> 8);
    s.memory[static_cast<std::size_t>(offset + 1)] = static_cast<uint8_t>(pixels & 0xFF);
  }
}

// Writes one line (no line feeds) at the cursor and returns the part that landed
// inside the grid: columns past 39 are cut off, never wrapped.
std::string_view draw_text_line(Game& g, std::string_view line) {
  const int16_t row = g.cursor_row;
  std::size_t first = line.size();
  std::size_t end = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int16_t col = g.cursor_col;
    if (row >= 0 && row < GRID_ROWS && col >= 0 && col < GRID_COLUMNS) {
      draw_cell(g.screen, col, row, line[i]);
      first = std::min(first, i);
      end = i + 1;
    }
    if (g.cursor_col < GRID_COLUMNS) ++g.cursor_col;
  }
  return first < end ? line.substr(first, end - first) : std::string_view{};
}

bool in_window(int16_t row) { return row >= TEXT_FIRST_ROW && row <= TEXT_LAST_ROW; }

void transcript_positioned(Game& g, int16_t col, int16_t row, std::string_view drawn) {
  if (drawn.empty()) return;
  std::string entry =
      "@" + std::to_string(std::max<int16_t>(col, 0)) + "," + std::to_string(row) + " ";
  entry += drawn;
  transcript_line(g, entry);
}

// Writes text line by line at the cursor; positioned text goes to the transcript
// with the cell where each line starts.
void write_lines(Game& g, std::string_view text, bool always_positioned) {
  for (;;) {
    const std::size_t lf = text.find('\n');
    const std::string_view line = text.substr(0, lf);
    const int16_t col = g.cursor_col;
    const int16_t row = g.cursor_row;
    const std::string_view drawn = draw_text_line(g, line);
    if (always_positioned || !in_window(row)) transcript_positioned(g, col, row, drawn);
    if (lf == std::string_view::npos) return;
    text.remove_prefix(lf + 1);
    g.cursor_col = 0;
    ++g.cursor_row;
  }
}

void move_pixel_row(Screen& s, int from_y, int to_y) {
  std::memmove(&s.memory[static_cast<std::size_t>(pixel_offset(0, to_y))],
               &s.memory[static_cast<std::size_t>(pixel_offset(0, from_y))], ROW_BYTES);
}

void blank_pixel_row(Screen& s, int y) {
  std::memset(&s.memory[static_cast<std::size_t>(pixel_offset(0, y))], 0, ROW_BYTES);
}

// One line of a message: push the window up and write the line on its bottom row.
void say_line(Game& g, std::string_view line) {
  text_scroll(g);
  transcript_line(g, draw_text_line(g, line));
}

}  // namespace

void console_write(Game& g, std::string_view text) { write_lines(g, text, false); }

void text_scroll(Game& g) {
  constexpr int top = TEXT_FIRST_ROW * CELL;
  constexpr int bottom = TEXT_LAST_ROW * CELL;
  for (int y = top; y < bottom; ++y) move_pixel_row(g.screen, y + CELL, y);
  for (int y = bottom; y < bottom + CELL; ++y) blank_pixel_row(g.screen, y);
  text_cursor(g, 0, TEXT_LAST_ROW);
}

void text_cursor(Game& g, int16_t col, int16_t row) {
  g.cursor_col = col;
  g.cursor_row = row;
}

namespace {

// Each line of the text on the window's bottom row, the window pushed up before it.
void say_lines(Game& g, std::string_view text) {
  for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n')) {
    say_line(g, text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  say_line(g, text);
}

const char* plural_form(const Game& g, PluralMessage m, int16_t n) {
  return translate_plural(g.catalogue, nullptr, m.one, m.many, n);
}

// The line stays under 40 characters, so one say shows it on one row.
void list_append(Game& g, const char* entry) {
  if (std::strlen(g.list_line.data()) + std::strlen(entry) >= 40) list_flush(g);
  std::strncat(g.list_line.data(), entry, g.list_line.size() - std::strlen(g.list_line.data()) - 1);
}

}  // namespace

const char* tr(const Game& g, const char* english) {
  return translate(g.catalogue, nullptr, english);
}

const char* tr(const Game& g, ContextMessage m) {
  return translate(g.catalogue, m.context, m.english);
}

void say(Game& g, const char* format, ...) {
  char buffer[SAY_BUFFER];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, tr(g, format), args);
  va_end(args);
  say_lines(g, buffer);
}

void say_count(Game& g, PluralMessage m, int16_t n) {
  char buffer[SAY_BUFFER];
  std::snprintf(buffer, sizeof buffer, plural_form(g, m, n), n);
  say_lines(g, buffer);
}

void text_clear(Game& g) {
  for (int i = 0; i < 4; ++i) text_scroll(g);
  text_event(g, TextEvent::WINDOW_CLEARED);
}

void say_at(Game& g, int16_t col, int16_t row, const char* format, ...) {
  text_cursor(g, col, row);
  char buffer[SAY_AT_BUFFER];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, tr(g, format), args);
  va_end(args);
  write_lines(g, buffer, true);
}

void list_clear(Game& g) { g.list_line[0] = '\0'; }

void list_add(Game& g, const char* format, ...) {
  char entry[LIST_ENTRY_BUFFER];
  va_list args;
  va_start(args, format);
  std::vsnprintf(entry, sizeof entry, tr(g, format), args);
  va_end(args);
  list_append(g, entry);
}

void list_add_count(Game& g, PluralMessage m, int16_t n) {
  char entry[LIST_ENTRY_BUFFER];
  std::snprintf(entry, sizeof entry, plural_form(g, m, n), n);
  list_append(g, entry);
}

void list_flush(Game& g) {
  say_lines(g, g.list_line.data());
  list_clear(g);
}

void forget_keys(Game& g) {
  g.key_pushed_back = 0;
  keyboard_clear(g.keyboard);
}

void pause_ticks(Game& g, int16_t n) {
  const uint32_t t0 = read_ticks(g);
  while (ticks_since(g, t0) <= n) g.platform.idle();
  forget_keys(g);
}

}  // namespace kessamoor
