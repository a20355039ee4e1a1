// Keys as the game reads them: lower-cased characters, the pushed-back key, the
// machine keys served at every read, and questions with allowed answers.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

int16_t get_key(Game& g);
void push_back_key(Game& g, int16_t key);
int16_t key_waiting(Game& g);
int16_t wait_command_key(Game& g);
int16_t wait_key(Game& g);
// Shows one to three lines (nullptr for none) until a key of answers is pressed.
int16_t ask(Game& g, const char* line1, const char* line2, const char* line3,
            const char* answers);

}  // namespace kessamoor
