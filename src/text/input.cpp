// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the game reads them. get_key is the one place that takes keys from the
// keyboard driver; it serves the two machine keys wherever a key is read and lets
// only characters through. A key seen while polling can be pushed back and handed
// over by the next read. The turn loop's pair of reads is in command_keys.cpp.
#include "text/input.h"

#include <string_view>

#include "core/game.h"
#include "keyboard/keyboard.h"
#include "text/questions.h"
#include "text/window.h"

namespace kessamoor {

namespace {

constexpr uint16_t CTRL_ALT = MOD_CTRL | MOD_ALT;

}  // namespace

int16_t lower_case(int16_t key) {
  const int16_t k = static_cast<int16_t>(key & 0xFF);
  return k >= 'A' && k <= 'Z' ? static_cast<int16_t>(k + 32) : k;
}

bool take_pushed_back(Game& g, int16_t& key) {
  if (g.key_pushed_back != 1) return false;
  g.key_pushed_back = 0;
  key = g.pushed_back_key;
  return true;
}

int16_t get_key(Game& g) {
  const int16_t code = keyboard_read_key(g.keyboard);
  const uint16_t modifiers = keyboard_modifiers(g.keyboard);
  if (code >= 1 && code <= 127) return code;
  // Ctrl+Alt+Del on the keypad, and only with Shift up.
  if (code == KEYCODE_KP_DEL && modifiers == CTRL_ALT) {
    keyboard_remove(g.keyboard);
    g.platform.restart();
  }
  if (code == KEYCODE_PRTSC && (modifiers & (MOD_CTRL | MOD_SHIFT)) != 0) g.platform.print_screen();
  return KEY_NONE;
}

// There is room for one key only: a second push replaces the first.
void push_back_key(Game& g, int16_t key) {
  g.key_pushed_back = 1;
  g.pushed_back_key = key;
}

int16_t wait_key(Game& g) {
  int16_t key = KEY_NONE;
  if (take_pushed_back(g, key)) return key;
  for (key = get_key(g); key == KEY_NONE; key = get_key(g)) g.platform.idle_until_key();
  return lower_case(key);
}

// The question comes back, whole, until one of the answers is pressed.
int16_t ask(Game& g, const Question& q) {
  const std::string_view english = q.answers.english;
  const std::string_view answers = tr(g, q.answers);
  for (;;) {
    say(g, "%s", tr(g, q.text));
    text_event(g, TextEvent::QUESTION_ASKED);
    const int16_t key = wait_key(g);
    const std::size_t at = answers.find(static_cast<char>(key));
    if (key > 0 && at != std::string_view::npos && at < english.size()) return english[at];
  }
}

}  // namespace kessamoor
