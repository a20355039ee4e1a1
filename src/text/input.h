// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the game reads them: lower-cased characters, the pushed-back key, the
// machine keys served at every read, and questions with allowed answers.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;
struct Question;

int16_t get_key(Game& g);
void push_back_key(Game& g, int16_t key);
int16_t wait_key(Game& g);
// Shows the question until one of its answers is pressed; returns the English
// answer in the place of the key pressed.
int16_t ask(Game& g, const Question& q);

// The low 8 bits of a key, with "A".."Z" turned into "a".."z".
int16_t lower_case(int16_t key);
// Empties the pushed-back slot into key; false when it was empty.
bool take_pushed_back(Game& g, int16_t& key);

}  // namespace kessamoor
