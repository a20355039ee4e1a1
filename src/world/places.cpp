// SPDX-License-Identifier: GPL-3.0-or-later
// The places: the queries on the current one, the shelter tests, and the walk
// step behind i, j, k and m.
#include "world/places.h"

#include "core/game.h"
#include "graphics/figure.h"
#include "text/window.h"
#include "world/objects.h"

namespace kessamoor {

namespace {

// Sideways steps cycle the three walking frames.
void advance_step(GameState& s) {
  s.figure_step = static_cast<int16_t>(s.figure_step + 1);
  if (s.figure_step > 2) s.figure_step = 0;
}

// The edge Nirra leaves by when her box has crossed it, if a way leads on there.
// With frames of one size only a step towards an exit crosses an edge; a damaged
// frame narrower or shorter than the one before could carry her box over an edge
// that leads nowhere, and she stays.
int16_t leaves_by(const Game& g, bool crossed, int16_t direction) {
  return crossed && has_exit(g, direction) ? direction : -1;
}

// One step for the key; returns the direction of the edge Nirra leaves by, -1 if
// she stays, or -2 if the step is refused.
int16_t step_for_key(Game& g, int16_t key) {
  constexpr int16_t REFUSED = -2;
  const int16_t horizon = here(g).horizon_y;
  switch (key) {
    case 'i':
      if (g.figure_y > horizon + 14 || has_exit(g, DIR_TOP)) {
        forget_keys(g);
        move_figure(g, g.figure_x, static_cast<int16_t>(g.figure_y - 2), g.figure_facing);
        return leaves_by(g, g.figure_y + g.figure_h - 10 <= horizon, DIR_TOP);
      }
      return REFUSED;
    case 'm':
      if (g.figure_y < 158 || has_exit(g, DIR_BOTTOM)) {
        forget_keys(g);
        move_figure(g, g.figure_x, static_cast<int16_t>(g.figure_y + 2), g.figure_facing);
        return leaves_by(g, g.figure_y >= 160, DIR_BOTTOM);
      }
      return REFUSED;
    case 'j':
      if (g.figure_x + g.figure_w > 12 || has_exit(g, DIR_LEFT)) {
        forget_keys(g);
        move_figure(g, static_cast<int16_t>(g.figure_x - 4), g.figure_y, FACING_LEFT);
        const int16_t r = leaves_by(g, g.figure_x + g.figure_w <= 8, DIR_LEFT);
        advance_step(g);
        return r;
      }
      return REFUSED;
    case 'k':
      if (g.figure_x < 310 || has_exit(g, DIR_RIGHT)) {
        forget_keys(g);
        move_figure(g, static_cast<int16_t>(g.figure_x + 4), g.figure_y, FACING_RIGHT);
        const int16_t r = leaves_by(g, g.figure_x >= 314, DIR_RIGHT);
        advance_step(g);
        return r;
      }
      return REFUSED;
    default:
      return -1;
  }
}

// The hidden tool shows itself when Nirra's widened box touches its picture.
void look_for_tool(Game& g) {
  Place& place = here(g);
  if (place.tool_id == -1) return;
  // Only the three tools have pictures (and slots) to be found by.
  if (g.here_tool_id < OBJ_SLINGSHOT || g.here_tool_id > OBJ_SPEAR) return;
  const auto& picture = tool_picture(g, g.here_tool_id);
  const int16_t pw = picture_width(picture);
  const int16_t ph = picture_height(picture);
  if (!rects_overlap(static_cast<int16_t>(g.figure_x - 5), static_cast<int16_t>(g.figure_y - 5),
                     static_cast<int16_t>(g.figure_x + g.figure_w + 4),
                     static_cast<int16_t>(g.figure_y + g.figure_h + 4), g.here_tool_x,
                     g.here_tool_y, static_cast<int16_t>(g.here_tool_x + pw - 1),
                     static_cast<int16_t>(g.here_tool_y + ph - 1)))
    return;
  const int16_t tool = g.here_tool_id;
  show_tool(g, SHOW, tool);
  set_count(g, g.current_place, tool, 1);
  place.tool_id = -1;
  say(g, "%s", tr(g, words_for(tool).found));
  forget_keys(g);
}

}  // namespace

int16_t step_and_look(Game& g, int16_t key) {
  int16_t r = step_for_key(g, key);
  if (r == -2) {
    r = -1;
    forget_keys(g);
    say(g, "Nirra cannot go that way!");
  }
  if (r == -1) look_for_tool(g);
  return r;
}

int16_t has_exit(const GameState& s, int16_t direction) {
  return here(s).exits[static_cast<std::size_t>(direction)] != -1 ? 1 : 0;
}

int16_t count_here(const GameState& s, int16_t object) {
  return here(s).object_count[static_cast<std::size_t>(object)];
}

void set_count(GameState& s, int16_t id, int16_t object, int16_t count) {
  place(s, id).object_count[static_cast<std::size_t>(object)] = count;
}

void follow_exit(GameState& s, int16_t direction) {
  s.current_place = here(s).exits[static_cast<std::size_t>(direction)];
}

int16_t at_own_shelter(const GameState& s) {
  return (s.current_place == FOXS_DEN && s.cave_chosen == 1) ||
                 (s.current_place == CLEARING && s.leanto_chosen == 1)
             ? 1
             : 0;
}

int16_t at_other_den(const GameState& s) {
  return s.current_place == FOXS_DEN && s.cave_chosen == 0 ? 1 : 0;
}

int16_t den_fox_wild(const GameState& s) {
  return s.fox_state == 0 && s.cave_chosen == 1 && s.current_place == FOXS_DEN ? 1 : 0;
}

}  // namespace kessamoor
