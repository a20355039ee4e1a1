// Placeholders until aiming and shooting are built.
#include "text/window.h"
#include "world/commands.h"

namespace kessamoor {

void aim(Game& g, int16_t) {
  say(g, "Nirra does not know what you want her");
  say(g, "to do.");
}
void release_shot(Game& g) {
  say(g, "Nirra does not know what you want her");
  say(g, "to do.");
}

}  // namespace kessamoor
