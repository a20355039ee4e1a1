// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's one voice: a note is a tone (or a rest) held for a number of clock
// ticks, and a tune is a list of notes played one after the other.
#include <cstdint>

#include "core/clock.h"
#include "core/game.h"
#include "sound/sound.h"

namespace kessamoor {

namespace {

constexpr int16_t REST = 32767;
constexpr int16_t END = -1;
// The speaker's timer runs at 1,193,182 Hz, but the tunes were written for this count:
// every tone sounds at about 0.896 times its frequency value.
constexpr int32_t PITCH_CLOCK = 1'331'000;
// Below this the divisor no longer fits the timer's 16 bits.
constexpr int16_t LOWEST_FREQUENCY = 21;

constexpr int16_t START[] = {440, 3, REST, 1, 420,  2, 440, 3, REST, 1, 494, 3,
                             554, 6, 659,  6, REST, 1, 587, 3, REST, 1, 739, 2,
                             659, 3, REST, 1, 587,  3, 659, 6, 880,  5, END, END};
constexpr int16_t RATTLE[] = {130, 2,   139, 2,   146, 2,   139, 2,   130, 2,   139, 2,   146,
                              2,   139, 2,   130, 2,   139, 2,   146, 2,   139, 2,   END, END};
constexpr int16_t HOWL[] = {400, 2, 410, 2, 420, 2, 430, 2, 440, 2, 450, 2, 460, 2, 470, 2,
                            480, 2, 490, 2, 500, 2, 510, 2, 520, 2, 510, 2, 500, 2, 490, 2,
                            480, 2, 470, 2, 460, 2, 450, 2, 440, 2, 430, 2, 420, 2, END, END};
constexpr int16_t SILENT[] = {END, END};
constexpr int16_t SHOT[] = {440, 2, 392, 2, 370, 2, 330, 2, END, END};
constexpr int16_t HIT[] = {587, 2, END, END};
constexpr int16_t MISS[] = {147, 2, END, END};
constexpr int16_t CHOP[] = {220, 4, END, END};
constexpr int16_t THIRST[] = {294, 7, END, END};

uint16_t low_ticks(Game& g) { return static_cast<uint16_t>(read_ticks(g)); }

}  // namespace

const Tune start_tune{START}, rattle_tune{RATTLE}, howl_tune{HOWL}, silent_tune{SILENT},
    shot_tune{SHOT}, hit_tune{HIT}, miss_tune{MISS}, chop_tune{CHOP}, thirst_tune{THIRST};

void play_tune(Game& g, Tune tune) {
  // Stops at the end pair, and (defensively) at the end of the data.
  for (size_t i = 0; i + 1 < tune.size(); i += 2) {
    if (g.sound_on == 0) return;
    const int16_t frequency = tune[i];
    if (frequency < 0) return;
    play_note(g, frequency, tune[i + 1]);
  }
}

void play_note(Game& g, int16_t frequency, int16_t duration) {
  const uint16_t start = low_ticks(g);
  // A rest only waits. So does a frequency the timer cannot sound, rather than
  // dividing by zero or overflowing the divisor.
  const bool tone = frequency != REST && frequency >= LOWEST_FREQUENCY;
  const auto divisor = static_cast<uint16_t>(tone ? PITCH_CLOCK / frequency : 0);
  if (tone) g.platform.speaker(divisor, true);
  // The low word of the clock wraps; the difference read as signed 16 bits spans it.
  while (static_cast<int16_t>(static_cast<uint16_t>(low_ticks(g) - start)) < duration) {
    g.platform.idle();
  }
  if (tone) g.platform.speaker(divisor, false);
}

}  // namespace kessamoor
