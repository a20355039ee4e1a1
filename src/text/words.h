// SPDX-License-Identifier: GPL-3.0-or-later
// The typed word: a small line editor, a word folded as it may be typed, and how a
// typed beginning matches a word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kessamoor {

struct Game;

using WordBuffer = std::array<char, 40>;

void read_word(Game& g, const char* prompt, WordBuffer& buffer);
int16_t word_matches(const char* typed, const char* word, int16_t fewest);

// A word as the player may type it: lower case, each accented letter as the plain
// one (or two: "oe", "ss"), so that a word matches with or without its accents.
std::string fold_word(std::string_view word);
}  // namespace kessamoor
