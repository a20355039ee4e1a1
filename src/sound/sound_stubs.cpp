// Placeholder until the closing show is built.
#include "sound/sound.h"

namespace kessamoor {

void closing_show(Game&) {}

}  // namespace kessamoor
