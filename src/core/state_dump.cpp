// SPDX-License-Identifier: GPL-3.0-or-later
// The state dump: one name=value line per field, arrays comma-separated, the
// tables as places[ID].FIELD=VALUE and food_kinds[ID].FIELD=VALUE.
#include "core/state_dump.h"

#include <cstdint>
#include <string>

#include "core/state.h"

namespace kessamoor {

namespace {

// Turns a GameState into text by appending to one string, which dump_state hands back at the end.
// The plain fields go first, through two macros that take each key from the member's own name; the
// place and food tables follow, each row under a prefix with its index. Picture slots, save-under
// slots and list_line are left out. The state is only read, and lines come out in a fixed order,
// so equal values give equal text.
class Dump {
 public:
  // The 64-bit parameter holds negative int16_t values such as FIGURE_UNPLACED as well as the
  // whole range of the unsigned target_clock: 4294967295 prints as that and not as -1.
  void value(const char* name, int64_t v) {
    out_ += std::string(name) + "=" + std::to_string(v) + "\n";
  }
  template <typename Array>
  void list(const std::string& name, const Array& a) {
    out_ += name + "=";
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The comma goes before every element but the first, so exits of -1, 4, -1, 5 in place 0
      // give "places[0].exits=-1,4,-1,5" with none trailing.
      if (i != 0) out_ += ",";
      out_ += std::to_string(a[i]);
    }
    out_ += "\n";
  }
  // A null pointer must not reach the string append, so it is written as an empty value; a null
  // msg_none therefore looks the same here as an empty one.
  void text(const std::string& name, const char* v) { out_ += name + "=" + (v ? v : "") + "\n"; }
  // Moves the text out, so this is the last call on a Dump.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

void dump_place(Dump& d, int id, const Place& p) {
  const std::string at = "places[" + std::to_string(id) + "].";
  d.text(at + "name", p.name);
  d.text(at + "picture_file", p.picture_file);
  d.list(at + "exits", p.exits);
  // The joined key is a temporary that lives until the call ends, long enough because value()
  // copies it.
  d.value((at + "tool_x").c_str(), p.tool_x);
  d.value((at + "tool_y").c_str(), p.tool_y);
  d.value((at + "tool_id").c_str(), p.tool_id);
  d.value((at + "horizon_y").c_str(), p.horizon_y);
  d.value((at + "entry_x").c_str(), p.entry_x);
  d.value((at + "entry_y").c_str(), p.entry_y);
  d.value((at + "palette").c_str(), p.palette);
  d.value((at + "intensity").c_str(), p.intensity);
  d.value((at + "background").c_str(), p.background);
  d.list(at + "object_count", p.object_count);
}

void dump_food_kind(Dump& d, int id, const FoodKind& k) {
  const std::string at = "food_kinds[" + std::to_string(id) + "].";
  d.value((at + "points").c_str(), k.points);
  d.value((at + "max_held").c_str(), k.max_held);
  d.value((at + "kept_when_dropping").c_str(), k.kept_when_dropping);
  d.text(at + "msg_none", k.msg_none);
  d.text(at + "msg_picked", k.msg_picked);
  d.text(at + "msg_too_many_1", k.msg_too_many_1);
  d.text(at + "msg_too_many_2", k.msg_too_many_2);
}

}  // namespace

std::string dump_state(const GameState& s) {
  Dump d;
// A field added to GameState shows up only once it gets a line below; renaming one changes its
// key.
#define KESSAMOOR_VALUE(field) d.value(#field, s.field)
#define KESSAMOOR_LIST(field) d.list(#field, s.field)
  KESSAMOOR_VALUE(current_place);
  KESSAMOOR_VALUE(previous_place);
  KESSAMOOR_VALUE(level_over);
  KESSAMOOR_VALUE(quit_program);
  KESSAMOOR_VALUE(visit_count);
  KESSAMOOR_VALUE(aiming);
  KESSAMOOR_VALUE(figure_shown);
  KESSAMOOR_VALUE(figure_x);
  KESSAMOOR_VALUE(figure_y);
  KESSAMOOR_VALUE(figure_w);
  KESSAMOOR_VALUE(figure_h);
  KESSAMOOR_VALUE(figure_facing);
  KESSAMOOR_VALUE(figure_step);
  KESSAMOOR_LIST(held);
  KESSAMOOR_VALUE(level);
  KESSAMOOR_VALUE(fire_logs);
  KESSAMOOR_VALUE(leanto_logs);
  KESSAMOOR_VALUE(firewood);
  KESSAMOOR_VALUE(food_stored);
  KESSAMOOR_VALUE(cape_points);
  KESSAMOOR_VALUE(leanto_logs_drawn);
  KESSAMOOR_VALUE(fox_state);
  KESSAMOOR_VALUE(thirst);
  KESSAMOOR_VALUE(summer_food);
  KESSAMOOR_VALUE(here_tool_x);
  KESSAMOOR_VALUE(here_tool_y);
  KESSAMOOR_VALUE(here_tool_id);
  KESSAMOOR_VALUE(tool_shown);
  KESSAMOOR_VALUE(target_kind);
  KESSAMOOR_LIST(target_x);
  KESSAMOOR_LIST(target_y);
  KESSAMOOR_LIST(target_drawn);
  KESSAMOOR_VALUE(target_w);
  KESSAMOOR_VALUE(target_h);
  KESSAMOOR_LIST(target_base_y);
  KESSAMOOR_VALUE(target_clock);
  KESSAMOOR_VALUE(figure_max_w);
  KESSAMOOR_VALUE(figure_max_h);
  KESSAMOOR_LIST(target_step);
  KESSAMOOR_VALUE(fox_reminder_count);
  KESSAMOOR_VALUE(woodpile_drawn);
  KESSAMOOR_VALUE(danger_kind);
  KESSAMOOR_VALUE(next_weather_visit);
  KESSAMOOR_VALUE(next_fire_visit);
  KESSAMOOR_VALUE(next_thirst_visit);
  KESSAMOOR_VALUE(snowfall_count);
  KESSAMOOR_VALUE(cave_chosen);
  KESSAMOOR_VALUE(leanto_chosen);
  KESSAMOOR_VALUE(sound_on);
  KESSAMOOR_VALUE(cape_finished);
  KESSAMOOR_VALUE(animal_x);
  KESSAMOOR_VALUE(animal_y);
  KESSAMOOR_VALUE(rand_seed);
  KESSAMOOR_VALUE(key_pushed_back);
  KESSAMOOR_VALUE(pushed_back_key);
  // Fields added by the subsystems that own them:
#undef KESSAMOOR_LIST
#undef KESSAMOOR_VALUE
  for (int16_t id = 0; id < PLACE_COUNT; ++id) dump_place(d, id, place(s, id));
  for (int id = 0; id < FOOD_KINDS; ++id)
    dump_food_kind(d, id, s.food_kinds[static_cast<std::size_t>(id)]);
  return d.take();
}

}  // namespace kessamoor
