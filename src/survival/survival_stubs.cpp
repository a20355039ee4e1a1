// Placeholders until wood, the shelter, the fox and the dangerous animals are built.
#include "survival/survival.h"
#include "text/window.h"

namespace kessamoor {

void chop_wood(Game& g, int16_t&) {
  forget_keys(g);
  say(g, "Nirra does not know what you want her");
  say(g, "to do.");
}
void place_logs(Game&) {}
void draw_shelter(Game&) {}
void fox_step(Game&) {}
void fox_reminder(Game&) {}
void fox_bite_check(Game&, int16_t) {}
int16_t choose_danger(Game&) { return 0; }
void animal_attack(Game&) {}
void show_animal(Game&, int16_t, int16_t) {}

}  // namespace kessamoor
