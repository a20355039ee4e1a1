// SPDX-License-Identifier: GPL-3.0-or-later
// Summer does not last: at levels 2 and 3 snow falls three times as Nirra moves
// about, each flurry heavier than the last, and the fourth weather step is the
// blizzard that ends a game she is not ready for. Snow falls on the place she is
// leaving, since this runs before the next place is drawn.
#include "core/clock.h"
#include "core/game.h"
#include "flow/winter.h"
#include "graphics/draw.h"
#include "text/window.h"

namespace kessamoor {

namespace {

constexpr int16_t BLIZZARD = 4;
constexpr int16_t LEVEL3_BLIZZARD_VISIT = 75;
constexpr int16_t BLIZZARD_PASSES = 9;

// The picture area ends at even row 166 (below 0x1A40) and odd row 167 (below
// 0x3A40); the text window is never snowed on.
constexpr int EVEN_ROWS_END = 0x1A40;
constexpr int ODD_ROWS_END = 0x3A40;
constexpr int BYTES_BETWEEN_PAUSES = 100;

int16_t level3_gap(Game& g) { return static_cast<int16_t>(15 + random_below(g, 10)); }

// Level 2's steps come at fixed visits; the fourth does not move the schedule.
void schedule_level2(Game& g) {
  constexpr int16_t next_after[] = {24, 44, 65};
  if (g.snowfall_count >= 1 && g.snowfall_count <= 3) {
    g.next_weather_visit = next_after[g.snowfall_count - 1];
  }
}

// At level 3 the third step is at visit 72 at the latest, so the blizzard can
// always come at visit 75.
void schedule_level3(Game& g) {
  g.next_weather_visit = static_cast<int16_t>(g.next_weather_visit + level3_gap(g));
  if (g.snowfall_count == 3) g.next_weather_visit = LEVEL3_BLIZZARD_VISIT;
}

}  // namespace

void weather_step(Game& g) {
  if (g.visit_count < 4) return;
  if (g.next_weather_visit < 0) {
    g.next_weather_visit = g.level == 3 ? level3_gap(g) : int16_t{14};
    return;
  }
  if (g.visit_count < g.next_weather_visit) return;
  if (g.level == 1) return;
  g.snowfall_count = static_cast<int16_t>(g.snowfall_count + 1);
  if (g.level == 3) {
    schedule_level3(g);
  } else {
    schedule_level2(g);
  }
  if (g.snowfall_count == BLIZZARD) {
    say(g, "Blizzard coming through.");
    snowfall(g, BLIZZARD_PASSES);
    end_game(g, OUTCOME_LOST);
  } else {
    say(g, "Snow flurries are coming down.");
    snowfall(g, g.snowfall_count);
  }
}

// Each pass whitens every third byte of the picture area, starting one byte further
// on; the odd rows get the same bytes every pass. A short pause after every hundred
// bytes lets the snow spread down the picture.
void snowfall(Game& g, int16_t passes) {
  for (int p = 0; p < passes; ++p) {
    int n = 0;
    pause_ticks(g, 10);
    for (int o = p; o < ODD_ROWS_END; o += 3) {
      if (++n == BYTES_BETWEEN_PAUSES) {
        pause_ticks(g, 1);
        n = 0;
      }
      if (o >= EVEN_ROWS_END && o < ODD_ROWS_OFFSET) o = ODD_ROWS_OFFSET;
      g.screen.memory[static_cast<std::size_t>(o)] = 0xFF;
    }
  }
}

}  // namespace kessamoor
