// SPDX-License-Identifier: GPL-3.0-or-later
// The four-line text window under the picture, the console that writes into the
// screen memory, the list line, and forgetting typed-ahead keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/catalogue.h"

namespace kessamoor {

struct Game;

constexpr int16_t TEXT_FIRST_ROW = 21;
constexpr int16_t TEXT_LAST_ROW = 24;

// Writes text at the console cursor in the 8x8 font, advancing it; "\n" starts the
// next row at column 0. Nothing is written outside the 40x25 grid.
void console_write(Game& g, std::string_view text);
void text_scroll(Game& g);
void text_cursor(Game& g, int16_t col, int16_t row);
// The English in the game's language (the English itself when it has no catalogue).
const char* tr(const Game& g, const char* english) __attribute__((format_arg(2)));
const char* tr(const Game& g, ContextMessage m);
// Writes a message into the window, a row for each of its lines; the format is
// English and is shown in the game's language.
void say(Game& g, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A message with a count, in the form the count takes; %d in it is the count.
void say_count(Game& g, PluralMessage m, int16_t n);
void text_clear(Game& g);
void say_at(Game& g, int16_t col, int16_t row, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void list_clear(Game& g);
void list_add(Game& g, const char* format, ...) __attribute__((format(printf, 2, 3)));
void list_add_count(Game& g, PluralMessage m, int16_t n);
void list_flush(Game& g);
void forget_keys(Game& g);
// Returns once more than n ticks have passed, then forgets typed-ahead keys.
void pause_ticks(Game& g, int16_t n);

}  // namespace kessamoor
