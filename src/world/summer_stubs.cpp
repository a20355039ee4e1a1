// Placeholders until picking up, putting down, holding, look and scores are built.
#include "text/window.h"
#include "world/commands.h"

namespace kessamoor {

namespace {
void not_built_yet(Game& g) {
  forget_keys(g);
  say(g, "Nirra does not know what you want her");
  say(g, "to do.");
}
}  // namespace

void pick_up(Game& g) { not_built_yet(g); }
void put_down(Game& g) { not_built_yet(g); }
void show_holding(Game& g) { not_built_yet(g); }
void look_around(Game& g) { not_built_yet(g); }
void show_scores(Game& g) { not_built_yet(g); }

}  // namespace kessamoor
