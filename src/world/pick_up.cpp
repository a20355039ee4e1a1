// SPDX-License-Identifier: GPL-3.0-or-later
// The command "u": water is drunk on the spot, food is eaten until Nirra has the
// strength for the summer and carried afterwards, and logs, tools and flowers are
// carried within their limits. The order of the tests decides which refusal the
// player sees when several apply.
#include <cstddef>

#include "core/game.h"
#include "graphics/figure.h"
#include "text/window.h"
#include "text/words.h"
#include "world/commands.h"
#include "world/objects.h"
#include "world/places.h"
#include "world/places_table.h"
#include "world/source_counts.h"

namespace kessamoor {

namespace {

constexpr int16_t MOST_LOGS = 4;
constexpr int16_t MOST_FLOWERS = 500;

int16_t& held(Game& g, int16_t object) { return g.held[static_cast<std::size_t>(object)]; }

// How many kinds of food Nirra carries.
int16_t food_kinds_held(const Game& g) {
  int16_t k = 0;
  for (int16_t food = OBJ_BERRIES; food <= OBJ_RABBITS; ++food) {
    if (g.held[static_cast<std::size_t>(food)] > 0) ++k;
  }
  return k;
}

void refuse_logs_and_food(Game& g) {
  forget_keys(g);
  say(g, "Nirra cannot carry logs and food\nat the same time.");
}

void drink(Game& g) {
  if (none_here(g, OBJ_WATER, "Nirra doesn't see any water here.")) return;
  if (g.thirst > 0) {
    say(g, "Nirra was very thirsty.\nShe drank some water.");
    g.thirst = static_cast<int16_t>(g.thirst - 1);
  } else {
    say(g, "That's enough water for now!");
  }
}

void pick_up_tool(Game& g, int16_t tool) {
  if (too_thirsty(g)) return;
  // Tested before looking for the tool, so it is the answer even where none lies.
  if (tools_held(g) > 1) {
    forget_keys(g);
    say(g, "Nirra can carry only two tools at once.");
    return;
  }
  if (none_here(g, tool, nullptr)) return;
  held(g, tool) = 1;
  set_count(g, g.current_place, tool, 0);
  say(g, "%s", tr(g, words_for(tool).picked_up));
  if (tool == g.here_tool_id) {
    // Its picture is on the screen since she found it.
    g.here_tool_id = -1;
    show_tool(g, HIDE, tool);
  }
}

// Flowers grow where they are: picking one does not lower the place's count.
void pick_flower(Game& g) {
  if (none_here(g, OBJ_FLOWERS, nullptr)) return;
  if (too_thirsty(g)) return;
  if (g.summer_food < SUMMER_FOOD_NEEDED) {
    say(g, "Nirra is hungry and cannot eat flowers.");
    return;
  }
  if (held(g, OBJ_FLOWERS) > MOST_FLOWERS) {
    say(g, "Don't you think Nirra has enough\nflowers?");
    return;
  }
  say(g, "O.K. Nirra picked a flower.");
  held(g, OBJ_FLOWERS) = static_cast<int16_t>(held(g, OBJ_FLOWERS) + 1);
}

void pick_up_log(Game& g) {
  const int16_t kinds = food_kinds_held(g);
  if (too_thirsty(g)) return;
  if (kinds > 0) {
    refuse_logs_and_food(g);
    return;
  }
  if (none_here(g, OBJ_LOGS, nullptr)) return;
  if (held(g, OBJ_LOGS) >= MOST_LOGS) {
    // The log she reached for stays; the ones she carried join it.
    forget_keys(g);
    say(g, "Nirra cannot carry so many logs\nbecause she drops them.");
    add_here(g, OBJ_LOGS, held(g, OBJ_LOGS));
    held(g, OBJ_LOGS) = 0;
    return;
  }
  held(g, OBJ_LOGS) = static_cast<int16_t>(held(g, OBJ_LOGS) + 1);
  take_here(g, OBJ_LOGS);
  say(g, "Nirra picked up the log.");
}

// Before the summer's 40 points food is eaten at once; the limits do not apply.
void eat(Game& g, int16_t food, const FoodKind& kind) {
  const char* picked = food == OBJ_WHEAT ? kind.msg_picked : words_for(food).picked_up;
  say(g, "%s", tr(g, picked));
  g.summer_food = static_cast<int16_t>(g.summer_food + kind.points);
  take_here(g, food);
  if (g.summer_food < SUMMER_FOOD_NEEDED) {
    say_still_hungry(g);
  } else {
    say(g, "Nirra has enough food for the summer!");
  }
}

void carry_food(Game& g, int16_t food, const FoodKind& kind, int16_t kinds) {
  int16_t& n = held(g, food);
  if (kinds > 0 && n == 0) {
    forget_keys(g);
    say(g, "Nirra can only carry one kind of food\nat once.");
    return;
  }
  if (n < kind.max_held) {
    forget_keys(g);
    n = static_cast<int16_t>(n + 1);
    take_here(g, food);
    say(g, "%s", tr(g, kind.msg_picked));
    return;
  }
  // One too many: she drops all but a few, and the one she reached for stays.
  add_here(g, food, static_cast<int16_t>(n - kind.kept_when_dropping));
  n = kind.kept_when_dropping;
  say(g, "%s", tr(g, FOOD_TOO_MANY[static_cast<std::size_t>(food)]));
}

void pick_up_food(Game& g, int16_t food) {
  const FoodKind& kind = g.food_kinds[static_cast<std::size_t>(food)];
  const int16_t kinds = food_kinds_held(g);
  if (too_thirsty(g)) return;
  if (none_here(g, food, kind.msg_none)) return;
  if (held(g, OBJ_LOGS) > 0) {
    refuse_logs_and_food(g);
    return;
  }
  if (g.summer_food < SUMMER_FOOD_NEEDED) {
    eat(g, food, kind);
  } else {
    carry_food(g, food, kind, kinds);
  }
}

}  // namespace

void say_still_hungry(Game& g) {
  say_count(g,
            NP_("Nirra still needs %d points of food\nfor her own energy this summer!",
                "Nirra still needs %d points of food\nfor her own energy this summer!"),
            static_cast<int16_t>(SUMMER_FOOD_NEEDED - g.summer_food));
}

int16_t too_thirsty(Game& g) {
  if (g.thirst <= 1) return 0;
  forget_keys(g);
  say(g, "Nirra is very thirsty.");
  return 1;
}

int16_t none_here(Game& g, int16_t object, const char* message) {
  if (count_here(g, object) > 0) return 0;
  // The game's own messages for this take no argument, so they are shown as they are.
  if (message == nullptr || message[0] == '\0') {
    say(g, "%s", tr(g, words_for(object).none_here));
  } else {
    say(g, "%s", tr(g, message));
  }
  forget_keys(g);
  return 1;
}

int16_t ask_object_here(Game& g, const char* prompt, const char* not_her_den) {
  text_clear(g);
  if (den_fox_wild(g)) {
    forget_keys(g);
    say(g, "Nirra has not tamed the fox yet.");
    return OBJ_NONE;
  }
  if (at_other_den(g)) {
    forget_keys(g);
    say(g, "%s", tr(g, not_her_den));
    return OBJ_NONE;
  }
  const int16_t object = ask_object(g, prompt);
  if (object != OBJ_NONE) text_clear(g);
  return object;
}

void pick_up(Game& g) {
  const int16_t object =
      ask_object_here(g, N_("What does Nirra want to pick up?"),
                      N_("Nirra did not choose this as her area,\nso she can only visit here."));
  if (object == OBJ_NONE) return;
  if (object == OBJ_WATER) {
    drink(g);
  } else if (object >= OBJ_SLINGSHOT && object <= OBJ_SPEAR) {
    pick_up_tool(g, object);
  } else if (object == OBJ_FLOWERS) {
    pick_flower(g);
  } else if (object == OBJ_LOGS) {
    pick_up_log(g);
  } else if (object >= OBJ_BERRIES && object <= OBJ_RABBITS) {
    pick_up_food(g, object);
  }
}

}  // namespace kessamoor
