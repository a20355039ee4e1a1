// SPDX-License-Identifier: GPL-3.0-or-later
// The typed object word: a small line editor and the vocabulary lookup.
#pragma once

#include <array>
#include <cstdint>

namespace kessamoor {

struct Game;

using WordBuffer = std::array<char, 40>;

void read_word(Game& g, const char* prompt, WordBuffer& buffer);
int16_t word_matches(const char* typed, const char* word, int16_t fewest);
int16_t ask_object(Game& g, const char* prompt);

}  // namespace kessamoor
