// SPDX-License-Identifier: GPL-3.0-or-later
// The shelter's wood: the woodpile, the lean-to and the fire, and drawing them all
// when Nirra comes home.
#include "core/clock.h"
#include "core/game.h"
#include "graphics/draw.h"
#include "graphics/figure.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/questions.h"
#include "text/window.h"
#include "world/source_counts.h"

namespace kessamoor {

// In the order the logs are laid: the two end posts, the beam across their tops, then
// the ten logs between them.
constexpr std::array<LeantoLog, LEANTO_LOGS> leanto_log_lines{{
    {124, 70, 128, 104},
    {195, 69, 198, 104},
    {120, 70, 202, 75},
    {168, 70, 172, 105},
    {181, 73, 185, 107},
    {131, 72, 134, 105},
    {188, 69, 192, 104},
    {149, 72, 153, 107},
    {174, 73, 178, 105},
    {155, 68, 159, 106},
    {137, 70, 141, 105},
    {162, 73, 166, 104},
    {143, 67, 147, 106},
}};

namespace {

constexpr int16_t FIRE_X = 60, FIRE_Y = 110;
constexpr int16_t SUN_X = 140, SUN_Y = 0;
constexpr int16_t WOODPILE_X = 200, WOODPILE_Y = 120;
constexpr int16_t CAPE_X = 60, CAPE_Y = 60;
constexpr int16_t MOST_IN_FIRE = 6;

// The shelter is drawn before the fire burns down on entry; a fire whose last log
// burns away at this entry ("Nirra's fire went out.") is not drawn burning.
bool fire_goes_out_on_this_entry(const GameState& s) {
  // Both tests matter: a fire of two or more logs is still drawn, and so is a last log whose
  // next_fire_visit is another visit.
  return s.fire_logs == 1 && s.next_fire_visit == s.visit_count;
}

// Each log is worth five points: 3 logs added to 10 points make 25. The hand is emptied only after
// the sum has read it.
void logs_on_woodpile(Game& g) {
  g.firewood = static_cast<int16_t>(g.firewood + 5 * g.held[OBJ_LOGS]);
  g.held[OBJ_LOGS] = 0;
  say(g, "Nirra put the log(s) on the woodpile.");
  update_woodpile(g);
  say_count(g, NP_("Nirra now has %d points of firewood.", "Nirra now has %d points of firewood."),
            g.firewood);
}

// A lean-to already full leaves the logs in Nirra's hands. Otherwise she gives up all she holds,
// and what the lean-to cannot take becomes firewood: with 11 built and 5 held the sum is 16, so 13
// stay, 3 are extra and the woodpile gains 15 points.
void logs_on_leanto(Game& g) {
  if (g.leanto_logs >= LEANTO_LOGS) {
    say(g, "Nirra has already built her lean-to.");
    pause_ticks(g, 60);
    return;
  }
  g.leanto_logs = static_cast<int16_t>(g.leanto_logs + g.held[OBJ_LOGS]);
  int16_t extra = 0;
  if (g.leanto_logs > LEANTO_LOGS) {
    extra = static_cast<int16_t>(g.leanto_logs - LEANTO_LOGS);
    g.leanto_logs = LEANTO_LOGS;
  }
  say_count(g,
            NP_("There are now %d logs on the lean-to.", "There are now %d logs on the lean-to."),
            g.leanto_logs);
  // Comes after the count is cut to LEANTO_LOGS, so the message, the drawing and the test for a
  // finished lean-to all use the same number.
  update_leanto(g);
  if (g.leanto_logs == LEANTO_LOGS) say(g, "Nirra's lean-to is finished!");
  if (extra > 0) {
    say(g,
        "Nirra is putting the extra logs on\n"
        "the woodpile.");
    g.firewood = static_cast<int16_t>(g.firewood + 5 * extra);
    update_woodpile(g);
  }
  g.held[OBJ_LOGS] = 0;
}

void logs_on_fire(Game& g) {
  const int16_t answer = ask(g, question::FIRE_LOGS);
  // The answer is the digit's character, so '3' gives 3.
  const auto n = static_cast<int16_t>(answer - '0');
  // Kept from before the logs go on, since it tells a new fire from one being fed.
  const int16_t old = g.fire_logs;
  if (g.held[OBJ_LOGS] < n) {
    say(g,
        "Nirra does not have that many logs at\n"
        "the shelter.");
    pause_ticks(g, 60);
    return;
  }
  // A single log can feed a burning fire but cannot start one.
  if (n == 1 && old == 0) {
    say(g,
        "Nirra needs more than one log to start\n"
        "a fire.");
    pause_ticks(g, 60);
    return;
  }
  g.fire_logs = static_cast<int16_t>(old + n);
  g.held[OBJ_LOGS] = static_cast<int16_t>(g.held[OBJ_LOGS] - n);
  // Four burning and three more make seven, over the limit: all seven, the burning ones too, then
  // lie in the place.
  if (g.fire_logs > MOST_IN_FIRE) {
    say(g, "The fire went out ... too many logs.");
    pause_ticks(g, 60);
    add_here(g, OBJ_LOGS, g.fire_logs);
    g.fire_logs = 0;
    show_sprite(g, HIDE, FIRE_X, FIRE_Y, g.fire_pictures[0], g.fire_background);
    return;
  }
  if (old > 0) return;  // the logs feed the burning fire
  if (ask(g, question::START_FIRE) == 'y') {
    light_fire(g);
  } else {
    // The logs were counted into the fire before the question, so a refusal takes them out again.
    // They go to the ground, not back into her hands.
    add_here(g, OBJ_LOGS, n);
    g.fire_logs = static_cast<int16_t>(g.fire_logs - n);
  }
}

}  // namespace

// Expects Nirra at her own shelter with logs in hand, as put_down_object has checked. The chosen
// helper reads the held count itself.
void place_logs(Game& g) {
  int16_t answer = 0;
  if (g.current_place == CLEARING) {
    answer = ask(g, question::LOGS_THREE_WAYS);
  } else {
    answer = ask(g, question::LOGS_TWO_WAYS);
  }
  if (answer == 'w') logs_on_woodpile(g);
  if (answer == 'l') logs_on_leanto(g);
  if (answer == 'f') logs_on_fire(g);
}

// Only the show of lighting: the caller has already set fire_logs.
void light_fire(Game& g) {
  say(g,
      "It takes a long time for Nirra to\n"
      "start the fire.");
  const PictureRef mirror = g.mirror_picture;
  const int16_t mw = picture_width(mirror);
  const int16_t mh = picture_height(mirror);

  // She turns toward the fireplace and holds the mirror out on that side.
  int16_t mx = 0;
  if (g.figure_x < FIRE_X) {
    move_figure(g, g.figure_x, g.figure_y, FACING_RIGHT);
    mx = static_cast<int16_t>(g.figure_x + mw);
  } else {
    move_figure(g, g.figure_x, g.figure_y, FACING_LEFT);
    mx = static_cast<int16_t>(g.figure_x - mw);
  }
  // The mirror hangs a quarter of her height down, but at least half its own, and must end by row
  // 160. With figure_y 120, figure_h 60 and a mirror 30 high, 135 would reach 165, so it moves up
  // to 130.
  auto off = static_cast<int16_t>(g.figure_h / 4);
  if (off < mh / 2) off = static_cast<int16_t>(mh / 2);
  auto my = static_cast<int16_t>(g.figure_y + off);
  if (my + mh > 160) my = static_cast<int16_t>(160 - mh);

  show_sprite(g, SHOW, FIRE_X, FIRE_Y, g.fire_pictures[0], g.fire_background);
  show_sprite(g, SHOW, SUN_X, SUN_Y, g.sun_picture, g.sun_background);
  show_sprite(g, SHOW, mx, my, mirror, g.mirror_background);
  pause_ticks(g, 400);
  // The unlit picture goes before the burning one comes, so that fire_background saves bare ground
  // and not the unlit fire.
  show_sprite(g, HIDE, FIRE_X, FIRE_Y, g.fire_pictures[0], g.fire_background);
  show_sprite(g, SHOW, FIRE_X, FIRE_Y, g.fire_pictures[1], g.fire_background);
  show_sprite(g, HIDE, mx, my, mirror, g.mirror_background);
  show_sprite(g, HIDE, SUN_X, SUN_Y, g.sun_picture, g.sun_background);
}

// The points choose the picture, so hiding needs the points it was drawn with: 45 gives the first
// picture, 50 the second. Zero means no pile, to show or to hide.
void draw_woodpile(Game& g, int16_t flag, int16_t points) {
  if (points == 0) return;
  const PictureRef pile = g.logs_pictures[points >= 50 ? 1 : 0];
  show_sprite(g, flag, WOODPILE_X, WOODPILE_Y, pile, g.logs_background);
}

// woodpile_drawn remembers the points behind the pile on the screen, so the old picture is taken
// off before the new one saves its background.
void update_woodpile(Game& g) {
  if (g.firewood == 0 || g.firewood == g.woodpile_drawn) return;
  draw_woodpile(g, HIDE, g.woodpile_drawn);
  draw_woodpile(g, SHOW, g.firewood);
  g.woodpile_drawn = g.firewood;
}

void update_leanto(Game& g) {
  if (g.leanto_logs == 0 || g.leanto_logs == g.leanto_logs_drawn) return;
  // Nirra and the targets step off first; otherwise their saved backgrounds would later wipe out
  // parts of the new logs.
  show_figure(g, HIDE);
  show_targets(g, HIDE);
  // Draws only the logs not yet up: with 2 drawn and 5 laid, entries 2, 3 and 4 of the table.
  while (g.leanto_logs_drawn < g.leanto_logs && g.leanto_logs_drawn < LEANTO_LOGS) {
    const LeantoLog& log = leanto_log_lines[static_cast<std::size_t>(g.leanto_logs_drawn)];
    fill_rect(g.screen, log.x1, log.y1, log.x2, log.y2, 3);
    ++g.leanto_logs_drawn;
    g.platform.frame();  // the lean-to goes up log by log
  }
  show_figure(g, SHOW);
  show_targets(g, SHOW);
}

void draw_shelter(Game& g) {
  if (g.cape_finished) draw_picture(g.screen, g.cape_picture, CAPE_X, CAPE_Y, DRAW_OR);
  // No save-under: fire_background still holds the ground saved when it was lit.
  if (g.fire_logs > 0 && !fire_goes_out_on_this_entry(g))
    draw_picture(g.screen, g.fire_pictures[1], FIRE_X, FIRE_Y, DRAW_OR);
  if (g.leanto_logs > 0) {
    // Without this reset, equal counts would make update_leanto return at once and leave the
    // lean-to undrawn.
    g.leanto_logs_drawn = 0;
    update_leanto(g);
  }
  if (g.firewood > 0) {
    // Zero also makes the hide in update_woodpile do nothing, so no old background lands on the
    // newly drawn place.
    g.woodpile_drawn = 0;
    update_woodpile(g);
  }
}

}  // namespace kessamoor
