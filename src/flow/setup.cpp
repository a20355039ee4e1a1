// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up one game: the intro, title and hints on the first game, the pictures,
// the four opening questions, and the world's tables copied into the state.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/game.h"
#include "flow/flow.h"
#include "graphics/draw.h"
#include "graphics/picture.h"
#include "sound/sound.h"
#include "text/input.h"
#include "text/questions.h"
#include "text/window.h"
#include "world/picture_files.h"
#include "world/places.h"
#include "world/places_table.h"

namespace kessamoor {

namespace {

// Every picture of the table that goes into one of these slots.
void load_slots(Game& g, std::initializer_list<SpriteSlot> slots) {
  // One pass in the table's order, whatever the order of the slots asked for; rows with other
  // slots are skipped.
  for (const SpriteFile& f : SPRITE_FILES)
    if (std::find(slots.begin(), slots.end(), f.slot) != slots.end())
      load_picture(g.platform.read_data(f.file), slot_of(g, f));
}

// The title's letter: its part PART.
void load_title_part(Game& g, int16_t part) {
  // All the parts go into the one g.title_letter, so a part has to be drawn before the next is
  // loaded.
  for (const SpriteFile& f : SPRITE_FILES)
    if (f.slot == SpriteSlot::TITLE && f.index == part)
      load_picture(g.platform.read_data(f.file), g.title_letter);
}

void draw_title_letter(Game& g, int16_t x, int16_t y) {
  draw_picture(g.screen, g.title_letter, x, y, DRAW_OR);
}

void show_intro(Game& g) {
  load_title_part(g, 0);
  draw_title_letter(g, 48, 53);
  load_title_part(g, 1);
  draw_title_letter(g, 91, 53);
  load_title_part(g, 2);
  draw_title_letter(g, 138, 53);
  pause_ticks(g, 10);
  // Nothing is loaded since the last draw, so this is part 2 a second time, 50 pixels further
  // right.
  draw_title_letter(g, 188, 53);
  load_title_part(g, 3);
  draw_title_letter(g, 236, 53);
  load_title_part(g, 4);
  draw_title_letter(g, 80, 95);
  play_tune(g, start_tune);
  load_title_part(g, 5);
  // Part 5 thirteen times, 23 pixels apart: x runs from 10 to 10 + 23 * 12 = 286, with a pause
  // before each copy.
  for (int16_t i = 0; i <= 12; ++i) {
    pause_ticks(g, 5);
    draw_title_letter(g, static_cast<int16_t>(10 + 23 * i), 147);
  }
  wait_key(g);
}

void load_figure_frames(Game& g) {
  load_slots(g, {SpriteSlot::FIGURE});
  measure_figure_frames(g);
}

// The title page's paragraphs, a blank row between them, from row 3 at column 2.
constexpr std::array<ContextMessage, 5> TITLE_PARAGRAPHS = {
    NC_("title page",
        "A girl alone in the open country\n"
        "has one summer to get ready\n"
        "before winter comes."),
    NC_("title page",
        "Help Nirra find food and water,\n"
        "chop wood, build a shelter,\n"
        "keep a fire and make a warm cape."),
    NC_("title page",
        "Walk with I (up), J (left),\n"
        "K (right) and M (down)."),
    NC_("title page", "Made by the kessamoor developers."),
    NC_("title page", "Press any key to go on."),
};

// The hints page's paragraphs from its top left corner, each with the blank rows
// that follow it.
struct HintParagraph {
  ContextMessage text;
  // Written as it stands, while the text goes through tr. The first line feed ends the paragraph's
  // last line and each further one leaves a blank row, so two of them leave one.
  const char* gap;
};
constexpr std::array<HintParagraph, 7> HINT_PARAGRAPHS = {{
    {NC_("hints page",
         "Here are some hints to help you\n"
         " play with Nirra."),
     "\n\n\n"},
    {NC_("hints page", "'H' tells what Nirra is 'Holding.'"), "\n\n"},
    {NC_("hints page", "'L' will help you 'Look around.'"), "\n\n"},
    {NC_("hints page",
         "'S' will give you 'Scores' for wood,\n"
         " food for the winter, and Nirra's cape."),
     "\n\n"},
    {NC_("hints page",
         "Remember that Nirra needs to get\n"
         " 40 points of food for the summer,\n"
         " before she can start to store it\n"
         " for the winter."),
     "\n\n"},
    {NC_("hints page",
         "To store food for the winter, Nirra\n"
         "must carry it back to her shelter."),
     "\n\n"},
    {NC_("hints page",
         "Now go ahead and experiment to find out\n"
         "what Nirra and the computer can do!!!"),
     ""},
}};

void show_title(Game& g) {
  clear_screen(g.screen, 0);
  say_at(g, 6, 0, "%s", tr(g, NC_("title page", "A game for young adventurers")));
  say_at(g, 8, 1, "%s", "*KESSAMOOR*");
  int16_t row = 3;
  for (const ContextMessage& paragraph : TITLE_PARAGRAPHS) {
    std::string_view text = tr(g, paragraph);
    // Starting lf at 0 only lets the loop begin. The last line has no line feed, so lf becomes
    // npos and the loop stops once that line is out. Untranslated, the first paragraph fills rows
    // 3 to 5, row ends at 6, and the extra step below starts the next one at 7.
    for (std::size_t lf = 0; lf != std::string_view::npos; ++row) {
      lf = text.find('\n');
      // A piece of a string_view has no terminating zero, which "%s" needs, so the line is copied
      // first.
      const std::string line(text.substr(0, lf));
      say_at(g, 2, row, "%s", line.c_str());
      text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    ++row;
  }
  wait_key(g);
}

void show_hints(Game& g) {
  clear_screen(g.screen, 0);
  // console_write is given no position, so the cursor has to be at the corner before the first
  // paragraph.
  text_cursor(g, 0, 0);
  for (const HintParagraph& p : HINT_PARAGRAPHS) {
    console_write(g, tr(g, p.text));
    console_write(g, p.gap);
  }
  wait_key(g);
}

void ask_questions(Game& g) {
  // Replaces the 1 that setup_game put here for the intro; any answer but 'y' turns the sound off.
  g.sound_on = ask(g, question::SOUND) == 'y' ? 1 : 0;
  text_clear(g);
  while (ask(g, question::READY) != 'y') {
  }
  play_tune(g, start_tune);
  text_clear(g);
  // The answer is a digit character: '3' - '0' gives level 3. place_tools and build_map depend on
  // it, so the questions come before both.
  g.level = static_cast<int16_t>(ask(g, question::LEVEL) - '0');
  say(g, "Loading level %d", g.level);
  pause_ticks(g, 20);
  text_clear(g);
  // Both flags are cleared first, so exactly one is 1 afterwards, also when an earlier game chose
  // the other shelter.
  g.cave_chosen = 0;
  g.leanto_chosen = 0;
  const int16_t shelter = ask(g, question::SHELTER);
  text_clear(g);
  if (shelter == 'l') {
    g.leanto_chosen = 1;
    say(g, "Nirra is planning to build a lean-to.");
  } else {
    g.cave_chosen = 1;
    say(g, "Nirra is planning to live in the cave.");
  }
}

// Leaves level, sound_on and the shelter flags alone, because ask_questions has just set them.
void reset_game_variables(GameState& s) {
  s.held.fill(0);
  // The highest value grow_thirst raises it to, and the one remind_of_needs reports: Nirra starts
  // out thirsty.
  s.thirst = 2;
  s.figure_facing = FACING_RIGHT;
  s.animal_x = DEN_X;
  s.animal_y = DEN_Y;
  s.figure_step = 0;
  s.figure_shown = 0;
  s.summer_food = s.fox_state = s.cape_points = s.food_stored = s.woodpile_drawn = 0;
  s.firewood = s.cape_finished = s.tool_shown = s.leanto_logs_drawn = s.leanto_logs = 0;
  s.fire_logs = s.snowfall_count = s.visit_count = 0;
  // Below zero means not scheduled yet: grow_thirst, burn_fire and weather_step each test for it
  // and then set their own first visit.
  s.next_thirst_visit = s.next_fire_visit = s.next_weather_visit = -1;
}

// The places as the table has them, with nothing lying anywhere yet.
void fill_places(GameState& s) {
  for (int16_t id = 0; id < PLACE_COUNT; ++id) {
    const PlaceRow& row = place_row(id);
    Place& p = place(s, id);
    p.name = row.name;
    p.picture_file = row.picture_file;
    p.horizon_y = row.horizon_y;
    // No tool here. pick_tool_place looks for this value, so the places must be filled before
    // place_tools runs.
    p.tool_id = -1;
    p.entry_x = row.entry_x;
    p.entry_y = row.entry_y;
    p.palette = row.palette;
    p.intensity = row.intensity;
    p.background = row.background;
    // Clears what an earlier game left lying; the endless sources are put back after it, so the
    // order matters.
    p.object_count.fill(0);
    for (const int16_t source : row.endless)
      if (source != OBJ_NONE) set_count(s, id, source, UNLIMITED);
  }
}

}  // namespace

// Runs for each game, but the intro, title and hints only when first_time is set. The order
// counts: the questions give the level, fill_places clears the tools, place_tools lays them, and
// build_map links the places.
void setup_game(Game& g, int16_t first_time) {
  g.sound_on = 1;
  set_palette(g.screen, 1, 1, 8);
  if (first_time) show_intro(g);
  load_figure_frames(g);
  if (first_time) show_title(g);
  load_slots(g, {SpriteSlot::TOOL, SpriteSlot::TARGET});
  if (first_time) show_hints(g);
  load_slots(g, {SpriteSlot::ANIMAL, SpriteSlot::CAPE, SpriteSlot::LOGS});
  clear_screen(g.screen, 0);
  ask_questions(g);
  reset_game_variables(g);
  load_slots(g, {SpriteSlot::MIRROR, SpriteSlot::SUN, SpriteSlot::FIRE});
  set_clip_rect(g.screen, 0, 0, 319, 167);
  g.food_kinds = FOOD_TABLE;
  fill_places(g);
  place_tools(g);
  build_map(g);
}

void place_tools(Game& g) {
  Place& clearing = place(g, CLEARING);
  clearing.tool_id = OBJ_HATCHET;
  // Fixed spots from the table, with no random draws. The rest of the function is for level 3.
  if (g.level == 1 || g.level == 2) {
    for (const ToolRow& t : TOOLS_LAID) {
      Place& p = place(g, t.place);
      p.tool_id = t.tool;
      p.tool_x = t.x;
      p.tool_y = t.y;
    }
    return;
  }
  clearing.tool_x = static_cast<int16_t>(160 + random_below(g, 160));
  const int16_t h = clearing.horizon_y;
  // From the horizon down to row 79: a horizon of 50 gives 50 plus 0 to 29. The horizon has to lie
  // above row 80 for the range to hold anything.
  clearing.tool_y = static_cast<int16_t>(h + random_below(g, static_cast<int16_t>(80 - h)));
  // The clearing already has its hatchet, so it is not picked. The spear's tool_id is set before
  // the second pick, which keeps the slingshot out of the same place. The spear lies in the left
  // half of the picture, the slingshot in the right.
  Place& p = place(g, pick_tool_place(g));
  p.tool_id = OBJ_SPEAR;
  p.tool_x = random_below(g, 160);
  p.tool_y = static_cast<int16_t>(80 + random_below(g, 80));
  Place& q = place(g, pick_tool_place(g));
  q.tool_id = OBJ_SLINGSHOT;
  q.tool_x = static_cast<int16_t>(160 + random_below(g, 160));
  q.tool_y = static_cast<int16_t>(80 + random_below(g, 80));
}

// Draws until it hits a place that may hide a tool and has none yet, so the number of draws
// varies. At least one such place must be left, or the loop does not end.
int16_t pick_tool_place(Game& g) {
  for (;;) {
    const int16_t t = random_below(g, PLACE_COUNT);
    if (place_row(t).tools_hide && place(g, t).tool_id == -1) return t;
  }
}

void shuffle_map(Game& g, std::span<int16_t> cells, int16_t middle) {
  const auto count = static_cast<int16_t>(cells.size());
  // The one step that mixes in the clock.
  const int n = static_cast<int>(read_ticks(g) & 0xFFFFu) & 31;
  // Up to 31 draws thrown away, to move the generator on before the swaps.
  for (int i = 0; i < n; ++i) random_below(g, count);
  // A pair that may not be swapped still uses up one of the 17 rounds and its two draws, so fewer
  // cells may change places.
  for (int i = 0; i < 17; ++i) {
    const auto a = static_cast<std::size_t>(random_below(g, count));
    const auto b = static_cast<std::size_t>(random_below(g, count));
    // An empty cell stays empty, so that no place is cut off behind one.
    if (a != static_cast<std::size_t>(middle) && b != static_cast<std::size_t>(middle) &&
        cells[a] != PLACE_NONE && cells[b] != PLACE_NONE)
      std::swap(cells[a], cells[b]);
  }
}

void build_map(Game& g) {
  // A copy, so that the shuffle leaves the table itself as it was for later games.
  std::array<int16_t, MAP_CELLS.size()> cell_place = MAP_CELLS;
  if (g.level == 3) shuffle_map(g, cell_place, MAP_MIDDLE);
  // Each cell's exits lead to its neighbours; the map's edges lead nowhere.
  auto id = [&](int column, int row) -> int16_t {
    // Checked before the index is worked out: column -1 of row 1 would otherwise give the last
    // cell of row 0.
    if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS) return PLACE_NONE;
    return cell_place[static_cast<std::size_t>(row * MAP_COLUMNS + column)];
  };
  for (int row = 0; row < MAP_ROWS; ++row)
    for (int column = 0; column < MAP_COLUMNS; ++column) {
      if (id(column, row) == PLACE_NONE) continue;  // a cell with no place in it
      std::array<int16_t, 4>& exits = place(g, id(column, row)).exits;
      // Both sides of a border read the same cells, so exits match: if B is right of A, then A is
      // left of B. An empty neighbour gives PLACE_NONE, just as the edge does.
      exits[DIR_TOP] = id(column, row - 1);
      exits[DIR_BOTTOM] = id(column, row + 1);
      exits[DIR_RIGHT] = id(column + 1, row);
      exits[DIR_LEFT] = id(column - 1, row);
    }
}

}  // namespace kessamoor
