// Placeholders until the speaker tunes and the closing show are built: silence.
#include "sound/sound.h"

namespace kessamoor {

namespace {
constexpr int16_t END[] = {-1, -1};
}

const Tune start_tune{END}, rattle_tune{END}, howl_tune{END}, silent_tune{END}, shot_tune{END},
    hit_tune{END}, miss_tune{END}, chop_tune{END}, thirst_tune{END};

void play_tune(Game&, Tune) {}
void play_note(Game&, int16_t, int16_t) {}
void closing_show(Game&) {}

}  // namespace kessamoor
