// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that take or name objects, and the hunt.
#pragma once

#include <cstdint>

namespace kessamoor {

struct Game;

void pick_up(Game& g);
// 1 (after saying so) when Nirra is too thirsty to do anything but drink.
int16_t too_thirsty(Game& g);
// 1 (after saying so) when none of the object is here; message nullptr for the
// object's own "No ... to pick up.".
int16_t none_here(Game& g, int16_t object, const char* message);
// The opening that picking up and putting down share: the window is cleared, the
// cave's untamed fox or the den Nirra did not choose (with the command's own
// message) refuse before any question, else the object is asked for with prompt. The
// object, with the window cleared again, or OBJ_NONE after a refusal or a word
// that names nothing.
// The object a typed word names, after asking with prompt; OBJ_NONE for none.
int16_t ask_object(Game& g, const char* prompt);
int16_t ask_object_here(Game& g, const char* prompt, const char* not_her_den);
// How much food Nirra still needs for herself this summer.
void say_still_hungry(Game& g);
void put_down(Game& g);
void show_holding(Game& g);
void look_around(Game& g);
void show_scores(Game& g);
// "o" aims left, "p" right; quiet 1 leaves out the release hint (the rattlesnake).
void aim(Game& g, int16_t key, int16_t quiet = 0);
// Turns Nirra where she stands to aim left ("o") or right.
void face_aim(Game& g, int16_t key);
void release_shot(Game& g);

}  // namespace kessamoor
