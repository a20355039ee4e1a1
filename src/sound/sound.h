// SPDX-License-Identifier: GPL-3.0-or-later
// Speaker tones and the game's tunes.
#pragma once

#include <cstdint>
#include <span>

namespace kessamoor {

struct Game;

// (frequency, ticks) pairs; 32767 a rest; a negative frequency ends the tune.
using Tune = std::span<const int16_t>;
extern const Tune start_tune, rattle_tune, howl_tune, silent_tune, shot_tune, hit_tune, miss_tune,
    chop_tune, thirst_tune;

void play_tune(Game& g, Tune tune);
void play_note(Game& g, int16_t frequency, int16_t duration);

}  // namespace kessamoor
