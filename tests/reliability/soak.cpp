// SPDX-License-Identifier: GPL-3.0-or-later
#include "reliability/soak.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "graphics/picture.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/script.h"
#include "support/reference_draw.h"
#include "world/objects.h"

namespace kessamoor::soak {

namespace {

// ---------------------------------------------------------------------------
// The random player.

constexpr std::array<const char*, 17> WORDS = {
    "berries", "fish",  "apple", "wheat",  "rabbits", "logs",   "slingshot", "hatchet", "spear",
    "flowers", "water", "berry", "mirror", "apples",  "rabbit", "log",       "flower"};
constexpr std::array<const char*, 24> NAMED_KEYS = {"f1",
                                                    "f5",
                                                    "f10",
                                                    "up",
                                                    "down",
                                                    "left",
                                                    "right",
                                                    "kp5",
                                                    "kp_plus",
                                                    "kp_minus",
                                                    "esc",
                                                    "tab",
                                                    "capslock",
                                                    "numlock",
                                                    "scrolllock",
                                                    "ctrl+prtsc",
                                                    "shift+prtsc",
                                                    "prtsc",
                                                    "alt+prtsc",
                                                    "ctrl+a",
                                                    "alt+x",
                                                    "shift+u",
                                                    "ctrl+shift+kp_del",
                                                    "alt+kp_del"};
constexpr std::array<int, 8> WAITS = {5, 30, 100, 200, 400, 800, 1700, 2500};

class Player {
 public:
  explicit Player(uint32_t seed) : gen_(seed) {}

  void command(std::ostream& s) {
    const int r = below(100);
    if (r < 28) {
      walk(s);
    } else if (r < 38) {
      s << "keys u\n";
      word(s);
    } else if (r < 46) {
      s << "keys d\n";
      word(s);
      if (below(2) == 0) s << "keys " << pick("lwf1234yn") << "\n";
    } else if (r < 51) {
      s << "keys " << std::string(static_cast<std::size_t>(1 + below(7)), 'c') << "\n";
    } else if (r < 56) {
      s << "keys " << pick("op") << "\n";
      if (below(2) == 0) s << "keys " << pick("sf") << "\n";
      if (below(3) != 0) s << "keys r\n";
    } else if (r < 63) {
      s << "keys " << pick("hls") << "\n";
    } else if (r < 65) {
      s << "keys q\nkeys " << (below(40) == 0 ? 'y' : 'n') << "\n";
    } else if (r < 75) {
      s << "wait " << WAITS[static_cast<std::size_t>(below(WAITS.size()))] << "\n";
    } else if (r < 78) {
      s << "burst " << junk(1 + below(90)) << "\n";
    } else if (r < 81) {
      s << "key " << NAMED_KEYS[static_cast<std::size_t>(below(NAMED_KEYS.size()))] << "\n";
    } else if (r < 92) {
      s << "keys " << pick("ynlwf1234sfyyyn") << "\n";
    } else {
      s << "keys " << junk(1) << "\n";
    }
  }

  int below(std::size_t n) { return static_cast<int>(gen_() % n); }

 private:
  char pick(std::string_view from) { return from[static_cast<std::size_t>(below(from.size()))]; }

  // Printable keys other than '#', which would start a comment; no blank at the
  // ends, which the script would trim away.
  std::string junk(int n) {
    std::string t;
    while (static_cast<int>(t.size()) < n) {
      const char c = static_cast<char>(0x21 + below(0x7F - 0x21));
      if (c != '#') t += c;
      if (below(8) == 0 && static_cast<int>(t.size()) < n - 1) t += ' ';
    }
    return t;
  }

  // Long runs, often on in the same direction, so that Nirra gets about.
  void walk(std::ostream& s) {
    if (below(2) == 0) direction_ = pick("ijkm");
    s << "keys " << std::string(static_cast<std::size_t>(1 + below(60)), direction_) << "\n";
  }

  // A word of the vocabulary or a beginning of one, a slip corrected with
  // Backspace, a word too long or unknown, or nothing at all.
  void word(std::ostream& s) {
    const int r = below(20);
    std::string w = WORDS[static_cast<std::size_t>(below(WORDS.size()))];
    if (r < 12) {
      w = w.substr(0, static_cast<std::size_t>(1 + below(w.size())));
      s << "keys " << w << "\n";
    } else if (r < 15) {
      s << "keys " << w.substr(0, 2) << pick("xqz") << "\nbackspace\nkeys " << w.substr(2) << "\n";
    } else if (r < 18) {
      std::string t;
      for (int i = 0, n = 1 + below(26); i < n; ++i) t += pick("abcdefghijklmnopqrstuvwxyz0%;");
      s << "keys " << t << "\n";
    }
    s << "enter\n";
  }

  std::mt19937 gen_;
  char direction_ = 'k';
};

// ---------------------------------------------------------------------------
// The checks.

constexpr int AREA_W = SCREEN_WIDTH;
constexpr int AREA_H = 168;  // the picture area, where the figure is drawn

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool has(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Pixels of the picture area where a sprite other than the figure (a target, an
// animal, a tool) may lie: the figure's checks leave them out.
using Mask = std::vector<uint8_t>;

void mark(Mask& m, const Box& b) {
  for (int y = std::max(b.y1, 0); y <= std::min(b.y2, AREA_H - 1); ++y)
    for (int x = std::max(b.x1, 0); x <= std::min(b.x2, AREA_W - 1); ++x)
      m[static_cast<std::size_t>(y * AREA_W + x)] = 1;
}
bool marked(const Mask& m, int x, int y) {
  return m[static_cast<std::size_t>(y * AREA_W + x)] != 0;
}

Box picture_box(PictureRef p, int x, int y) {
  return {x, y, x + picture_width(p) - 1, y + picture_height(p) - 1};
}

Mask other_sprites(const Game& g) {
  Mask m(static_cast<std::size_t>(AREA_W * AREA_H), 0);
  // Targets stay drawn where they stopped when a dangerous animal comes.
  if (g.target_clock != 0) {
    for (std::size_t i = 0; i < 3; ++i)
      if (g.target_drawn[i])
        mark(m, {g.target_x[i], g.target_y[i], g.target_x[i] + g.target_w - 1,
                 g.target_y[i] + g.target_h - 1});
  }
  // The fox is always out in its den; a dangerous animal may be out in a visit it
  // was chosen for.
  if (g.current_place == FOXS_DEN || g.danger_kind >= 0) {
    int w = 0, h = 0;
    for (const auto& p : g.animal_pictures) {
      w = std::max<int>(w, picture_width(p));
      h = std::max<int>(h, picture_height(p));
    }
    mark(m, {g.animal_x - w / 2 - 1, g.animal_y - h / 2 - 1, g.animal_x + w / 2 + 1,
             g.animal_y + h / 2 + 1});
  }
  if (g.tool_shown) {
    for (int16_t t = OBJ_SLINGSHOT; t <= OBJ_SPEAR; ++t)
      if (g.here_tool_id == t || g.here_tool_id == -1)
        mark(m, picture_box(g.tool_pictures[static_cast<std::size_t>(t - OBJ_SLINGSHOT)],
                            g.here_tool_x, g.here_tool_y));
  }
  return m;
}

// What the figure's check saw last time.
struct Seen {
  bool figure = false;
  int game = 0;
  int16_t visit = -1;
  int16_t place = -1;
  Screen screen;
  std::vector<uint8_t> under;
  Box box;
  Mask others;
};

std::string describe(const char* what, int x, int y, int got, int want) {
  std::ostringstream s;
  s << what << " at pixel " << x << "," << y << ": " << got << " where " << want << " belongs";
  return s.str();
}

class Checker {
 public:
  explicit Checker(std::filesystem::path data) : data_(std::move(data)) {}

  // Empty when all holds.
  std::string check(const Game& g) {
    if (g.visit_count < last_visit_) ++games_;
    if (g.visit_count != last_visit_ || g.current_place != last_place_) {
      won_ = false;
      attacked_ = false;
      animal_at_arrival_ = {g.animal_x, g.animal_y};
    }
    last_place_ = g.current_place;
    // A dangerous animal set off from its anchor: see attacked_.
    if (g.danger_kind >= 0 && g.current_place != FOXS_DEN &&
        animal_at_arrival_ != std::pair{g.animal_x, g.animal_y})
      attacked_ = true;
    last_visit_ = g.visit_count;
    set_up_ |= g.visit_count >= 1;
    note(g);
    std::string f = check_state(g, set_up_);
    if (f.empty()) f = check_figure(g);
    return f;
  }
  int games() const { return games_; }
  // A win clears the screen for its closing show and "The End" and waits for one
  // more key with the game still running: the figure is gone from then on.
  void line(std::string_view text) {
    if (text.starts_with("Hurray!")) won_ = true;
  }
  Outcome::Reached& reached() { return reached_; }

 private:
  void note(const Game& g) {
    Outcome::Reached& r = reached_;
    r.most_visits = std::max<int>(r.most_visits, g.visit_count);
    r.most_summer_food = std::max<int>(r.most_summer_food, g.summer_food);
    r.most_food_stored = std::max<int>(r.most_food_stored, g.food_stored);
    r.most_firewood = std::max<int>(r.most_firewood, g.firewood);
    r.most_leanto_logs = std::max<int>(r.most_leanto_logs, g.leanto_logs);
    r.most_fire_logs = std::max<int>(r.most_fire_logs, g.fire_logs);
    r.most_snowfalls = std::max<int>(r.most_snowfalls, g.snowfall_count);
    r.fox_tamed |= g.fox_state != 0;
    if (g.level_over == 1 && !ended_) ++r.endings;
    ended_ = g.level_over == 1;
  }

  static bool in_play(const Game& g) {
    return g.level_over == 0 && g.visit_count >= 1 && g.current_place == g.previous_place;
  }

  // Until the first setup has filled them, the tables are all zero.
  static std::string check_state(const Game& g, bool set_up) {
    const KeyboardDriver& k = g.keyboard;
    if (k.free_count > RING_SIZE || k.read_index >= RING_SIZE || k.write_index >= RING_SIZE ||
        (k.write_index - k.read_index + RING_SIZE) % RING_SIZE !=
            (RING_SIZE - k.free_count) % RING_SIZE)
      return "the keyboard ring's indices and free count disagree";
    if (g.key_pushed_back != 0 && g.key_pushed_back != 1) return "key_pushed_back is not a flag";
    if (g.current_place < 0 || g.current_place >= PLACE_COUNT) return "current_place is no place";
    if (std::memchr(g.list_line.data(), 0, 40) == nullptr) return "the list line is too long";
    if (g.cursor_col < 0 || g.cursor_col > 40 || g.cursor_row < 0 || g.cursor_row > 24)
      return "the text cursor is off the grid";
    if (g.fire_logs < 0 || g.fire_logs > 6) return "fire_logs outside 0..6";
    if (g.leanto_logs < 0 || g.leanto_logs > 13) return "leanto_logs outside 0..13";
    if (g.thirst < 0 || g.thirst > 2) return "thirst outside 0..2";
    if (g.snowfall_count < 0 || g.snowfall_count > 4) return "snowfall_count outside 0..4";
    if (g.summer_food < 0 || g.firewood < 0 || g.food_stored < 0 || g.cape_points < 0)
      return "a food or wood store below 0";
    if (g.figure_step < 0 || g.figure_step > 2) return "figure_step outside 0..2";
    if (g.figure_facing != 0 && g.figure_facing != 3) return "figure_facing neither 0 nor 3";
    if (in_play(g)) {
      if (g.level < 1 || g.level > 3) return "level outside 1..3";
      if (g.cave_chosen + g.leanto_chosen != 1) return "not exactly one shelter chosen";
      if (g.danger_kind < -1 || g.danger_kind >= DANGEROUS_ANIMALS)
        return "danger_kind neither -1 nor a dangerous animal";
    }
    std::string f = check_held(g);
    if (f.empty() && set_up) f = check_places(g);
    return f;
  }

  static std::string check_held(const Game& g) {
    for (std::size_t o = 0; o < OBJECT_SLOTS; ++o)
      if (g.held[o] < 0) return "held[" + std::to_string(o) + "] below 0";
    int food_kinds = 0;
    for (int16_t food = OBJ_BERRIES; food <= OBJ_RABBITS; ++food) {
      const int16_t n = g.held[static_cast<std::size_t>(food)];
      if (n == 0) continue;
      ++food_kinds;
      if (n > g.food_kinds[static_cast<std::size_t>(food)].max_held)
        return std::string("more ") + object_name(food, 2) + " held than can be carried";
    }
    if (food_kinds > 1) return "more than one kind of food held";
    if (g.held[OBJ_LOGS] > 4) return "more than 4 logs held";
    if (g.held[OBJ_LOGS] > 0 && food_kinds > 0) return "logs and food held together";
    for (int16_t t = OBJ_SLINGSHOT; t <= OBJ_SPEAR; ++t)
      if (g.held[static_cast<std::size_t>(t)] > 1) return "a tool held twice";
    if (tools_held(g) > 2) return "more than two tools held";
    if (g.held[OBJ_FLOWERS] > 501) return "more than 501 flowers held";
    if (g.held[OBJ_WATER] != 0 || g.held[OBJ_MIRROR] != 0 || g.held[12] != 0)
      return "water, the mirror or slot 12 held";
    return {};
  }

  static std::string check_places(const Game& g) {
    int tools_lying = 0;
    for (int p = 0; p < PLACE_COUNT; ++p) {
      const Place& place = g.places[static_cast<std::size_t>(p)];
      const std::string at = std::string(" in ") + place.name;
      for (std::size_t o = 0; o < OBJECT_SLOTS; ++o) {
        const int16_t n = place.object_count[o];
        if (n < 0) return "a count below 0" + at;
        if (o >= OBJ_MIRROR && n != 0) return "a count in slot 11 or 12" + at;
      }
      if (place.tool_id != -1 && (place.tool_id < OBJ_SLINGSHOT || place.tool_id > OBJ_SPEAR))
        return "a hidden tool that is no tool" + at;
      if (place.tool_id != -1) ++tools_lying;
      for (std::size_t d = 0; d < 4; ++d) {
        const int16_t to = place.exits[d];
        if (to == -1) continue;
        if (to < 0 || to >= PLACE_COUNT) return "an exit to no place" + at;
        const std::size_t back = d ^ 1;  // top and bottom, right and left
        if (g.places[static_cast<std::size_t>(to)].exits[back] != p)
          return "an exit without its way back" + at;
      }
    }
    if (tools_lying > 3) return "more than three hidden tools";
    return {};
  }

  std::string check_figure(const Game& g) {
    if (!in_play(g) || won_ || attacked_ || !g.figure_shown || g.figure_x == FIGURE_UNPLACED) {
      seen_.figure = false;
      return {};
    }
    const PictureRef under = g.figure_background;
    const PictureRef facing_frame = g.figure_frames[static_cast<std::size_t>(g.figure_facing)];
    const Box box = picture_box(facing_frame, g.figure_x, g.figure_y);
    if (picture_width(under) != picture_width(facing_frame) ||
        picture_height(under) != picture_height(facing_frame))
      return "the figure's save-under is not the size of its frame";
    const Mask others = other_sprites(g);

    // What the screen shows: the figure over what it saved. A walk left or right
    // moves the step on after drawing, so the frame shown is one of the three of
    // the figure's facing.
    std::string f;
    for (int step = 0; step < 3; ++step) {
      const PictureRef frame = g.figure_frames[static_cast<std::size_t>(g.figure_facing + step)];
      std::string m = each_pixel(box, others, nullptr, [&](int x, int y) -> std::string {
        const int c = x - box.x1, r = y - box.y1;
        const int u = reference::picture_pixel(under, c, r);
        const int p =
            reference::picture_has(frame, c, r) ? reference::picture_pixel(frame, c, r) : 0;
        const int s = reference::screen_pixel(g.screen, x, y);
        return s == (u | p)
                   ? std::string()
                   : describe("the figure is not drawn over its save-under", x, y, s, u | p);
      });
      if (m.empty()) {
        f.clear();
        break;
      }
      if (step == g.figure_step || f.empty()) f = m;
    }
    if (f.empty()) {
      const bool same_visit = seen_.figure && seen_.game == games_ &&
                              seen_.visit == g.visit_count && seen_.place == g.current_place;
      f = same_visit ? check_since_last(g, box, others) : check_against_place(g, box, others);
      ++reached_.figure_checks;
    }
    seen_.figure = true;
    seen_.game = games_;
    seen_.visit = g.visit_count;
    seen_.place = g.current_place;
    seen_.screen = g.screen;
    seen_.under.assign(under.begin(), under.end());
    seen_.box = box;
    seen_.others = others;
    return f;
  }

  // Calls f for every picture-area pixel of the box not under another sprite now
  // (nor, given `before`, then); the first complaint wins.
  template <class F>
  static std::string each_pixel(const Box& box, const Mask& now, const Mask* before, F f) {
    for (int y = std::max(box.y1, 0); y <= std::min(box.y2, AREA_H - 1); ++y)
      for (int x = std::max(box.x1, 0); x <= std::min(box.x2, AREA_W - 1); ++x) {
        if (marked(now, x, y) || (before && marked(*before, x, y))) continue;
        std::string m = f(x, y);
        if (!m.empty()) return m;
      }
    return {};
  }

  // Whether, outside the figure's boxes and the other sprites, the picture area
  // is as `then` shows it: nothing else has drawn meanwhile.
  static bool unchanged_elsewhere(const Screen& now, const Screen& then,
                                  const std::vector<Box>& boxes, const Mask& others,
                                  const Mask* before) {
    for (int y = 0; y < AREA_H; ++y)
      for (int b = 0; b < ROW_BYTES; ++b) {
        const int at = pixel_offset(4 * b, y);
        if (now.memory[static_cast<std::size_t>(at)] == then.memory[static_cast<std::size_t>(at)])
          continue;
        for (int x = 4 * b; x < 4 * b + 4; ++x) {
          if (reference::screen_pixel(now, x, y) == reference::screen_pixel(then, x, y)) continue;
          if (marked(others, x, y) || (before && marked(*before, x, y))) continue;
          if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& bx) { return bx.has(x, y); }))
            continue;
          return false;
        }
      }
    return true;
  }

  // Since the last check in this visit: what the figure uncovered is what it had
  // saved, what it covered anew is what the screen showed, and where it stayed its
  // save-under kept what it held.
  std::string check_since_last(const Game& g, const Box& box, const Mask& others) {
    const Box& was = seen_.box;
    if (!unchanged_elsewhere(g.screen, seen_.screen, {box, was}, others, &seen_.others)) return {};
    ++reached_.since_last;
    const PictureRef under = g.figure_background;
    const PictureRef old_under = seen_.under;
    const Box both{std::min(box.x1, was.x1), std::min(box.y1, was.y1), std::max(box.x2, was.x2),
                   std::max(box.y2, was.y2)};
    return each_pixel(both, others, &seen_.others, [&](int x, int y) -> std::string {
      const bool now = box.has(x, y), then = was.has(x, y);
      if (now && then) {
        const int u = reference::picture_pixel(under, x - box.x1, y - box.y1);
        const int v = reference::picture_pixel(old_under, x - was.x1, y - was.y1);
        return u == v ? std::string()
                      : describe("the save-under changed under the figure", x, y, u, v);
      }
      if (now) {
        const int u = reference::picture_pixel(under, x - box.x1, y - box.y1);
        const int s = reference::screen_pixel(seen_.screen, x, y);
        return u == s ? std::string()
                      : describe("the save-under is not what the figure covered", x, y, u, s);
      }
      if (then) {
        const int s = reference::screen_pixel(g.screen, x, y);
        const int v = reference::picture_pixel(old_under, x - was.x1, y - was.y1);
        return s == v ? std::string() : describe("the figure left something behind", x, y, s, v);
      }
      return {};
    });
  }

  // At the first check of a visit: where nothing but the figure has been drawn on
  // the place's picture, the save-under is that picture.
  std::string check_against_place(const Game& g, const Box& box, const Mask& others) {
    const Screen& place =
        place_picture(g.places[static_cast<std::size_t>(g.current_place)].picture_file);
    if (!unchanged_elsewhere(g.screen, place, {box}, others, nullptr)) return {};
    ++reached_.against_place;
    const PictureRef under = g.figure_background;
    return each_pixel(box, others, nullptr, [&](int x, int y) -> std::string {
      const int u = reference::picture_pixel(under, x - box.x1, y - box.y1);
      const int s = reference::screen_pixel(place, x, y);
      return u == s ? std::string()
                    : describe("the save-under is not the place's picture", x, y, u, s);
    });
  }

  // The screen as entering the place leaves it: cleared, then the file's bytes.
  const Screen& place_picture(const char* file) {
    auto it = places_.find(file);
    if (it != places_.end()) return *it->second;
    auto s = std::make_unique<Screen>();
    std::ifstream in(data_ / file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = 7; i < bytes.size() && i - 7 < s->memory.size(); ++i)
      s->memory[i - 7] = static_cast<uint8_t>(bytes[i]);
    return *places_.emplace(file, std::move(s)).first->second;
  }

  std::filesystem::path data_;
  std::map<std::string, std::unique_ptr<Screen>> places_;
  Seen seen_;
  int games_ = 1;
  int16_t last_visit_ = 0;
  bool set_up_ = false;
  bool ended_ = false;
  bool won_ = false;
  // Nirra may walk while a dangerous animal closes in on her, and the animal, drawn
  // over her, puts back what lay under it wherever she has gone meanwhile: from the
  // moment it sets off until she leaves, the screen under her is the animal's
  // business, and her save-under is not checked.
  bool attacked_ = false;
  std::pair<int16_t, int16_t> animal_at_arrival_{};
  int16_t last_place_ = -1;
  Outcome::Reached reached_;
};

// ---------------------------------------------------------------------------
// The platform that checks.

struct Broken {
  std::string what;
};

// A run that goes on for ever stops here: longer than any script can take.
constexpr uint32_t MAX_TICKS = 20'000'000;
// A wait loop that never reads the keyboard for this long is hung.
constexpr uint64_t MOST_IDLES_WITHOUT_A_READ = 200'000;
// While the game polls without a command, it is checked this often too.
constexpr uint64_t IDLES_BETWEEN_CHECKS = 64;

class CheckingPlatform : public HeadlessPlatform {
 public:
  CheckingPlatform(std::vector<ScriptStep> steps, const std::filesystem::path& data_dir,
                   Checker& checker)
      : HeadlessPlatform(steps, MAX_TICKS, data_dir), checker_(checker) {
    for (const ScriptStep& s : steps)
      if (s.kind == ScriptStep::KEY || s.kind == ScriptStep::BURST) key_lines_.push_back(s.line);
  }

  void watch(const Game& g) { game_ = &g; }
  int last_line() const {
    return deliveries_ == 0 ? 0 : key_lines_[static_cast<std::size_t>(deliveries_ - 1)];
  }
  int commands_checked() const { return commands_checked_; }

  void idle() override {
    if (game_ != nullptr) before_idle(*game_);
    const uint16_t free_before = game_ != nullptr ? game_->keyboard.free_count : 0;
    HeadlessPlatform::idle();
    // The typist puts a key in only when the game has found the ring empty.
    if (game_ != nullptr && game_->keyboard.free_count < free_before) {
      ++deliveries_;
      command_pending_ = true;
    }
  }

 private:
  void before_idle(const Game& g) {
    ++idles_;
    if (g.keyboard.empty_reads == reads_) {
      if (idles_ - last_read_ > MOST_IDLES_WITHOUT_A_READ)
        throw Broken{"the game waited " + std::to_string(idles_ - last_read_) +
                     " ticks without reading the keyboard"};
      return;
    }
    reads_ = g.keyboard.empty_reads;
    last_read_ = idles_;
    if (!command_pending_ && idles_ - last_check_ < IDLES_BETWEEN_CHECKS) return;
    if (command_pending_) ++commands_checked_;
    command_pending_ = false;
    last_check_ = idles_;
    std::string f = checker_.check(g);
    if (!f.empty()) throw Broken{f};
  }

  Checker& checker_;
  const Game* game_ = nullptr;
  std::vector<int> key_lines_;
  int deliveries_ = 0;
  bool command_pending_ = false;
  uint32_t reads_ = 0;
  uint64_t idles_ = 0, last_read_ = 0, last_check_ = 0;
  int commands_checked_ = 0;
};

}  // namespace

namespace {

// The script's lines after its opening: three spaces past the intro, then the
// answers to the four questions. Empty for a script that opens otherwise.
std::vector<std::string> after_opening(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  int opening = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (opening < 7) {
      const bool ok = opening < 3 ? line == "space" : line.size() == 6 && line.starts_with("keys ");
      if (!ok) return {};
      ++opening;
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> scenario_guides(const std::filesystem::path& scenario_dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(scenario_dir))
    if (e.path().extension() == ".script") files.push_back(e.path());
  std::sort(files.begin(), files.end());  // the same guides in the same order every time
  std::vector<std::string> guides;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (after_opening(text).size() >= 50) guides.push_back(std::move(text));
  }
  return guides;
}

std::string random_game_script(uint32_t seed, int level, bool cave, int commands,
                               const std::vector<std::string>& guides) {
  Player p(seed);
  std::ostringstream s;
  s << "# A random game: seed " << seed << ", level " << level << ", "
    << (cave ? "the cave" : "the lean-to") << "\n";
  s << "space\nspace\nspace\n";
  s << "keys " << (p.below(4) == 0 ? 'y' : 'n') << "\nkeys y\nkeys " << level << "\nkeys "
    << (cave ? 'c' : 'l') << "\n";
  const int way = p.below(3);  // 0 random from the start, 1 a guide cut short, 2 a guide with slips
  if (way != 0 && !guides.empty()) {
    const std::vector<std::string> lines =
        after_opening(guides[static_cast<std::size_t>(p.below(guides.size()))]);
    const std::size_t cut =
        way == 1 ? 1 + static_cast<std::size_t>(p.below(lines.size())) : lines.size();
    s << "# Following a guide for " << cut << " lines\n";
    for (std::size_t i = 0; i < cut && i < lines.size(); ++i) {
      s << lines[i] << "\n";
      if (way == 2 && p.below(40) == 0) p.command(s);
    }
    s << "# Random from here\n";
  }
  for (int i = 0; i < commands; ++i) p.command(s);
  return s.str();
}

Outcome play_and_check(const std::string& script, const std::filesystem::path& data_dir) {
  Outcome out;
  Script parsed = parse_script(script, "soak");
  if (!parsed.ok()) {
    out.ok = false;
    out.failure = "the script does not read: " + parsed.error;
    return out;
  }
  Checker checker(data_dir);
  CheckingPlatform platform(std::move(parsed.steps), data_dir, checker);
  auto game = std::make_unique<Game>(platform);
  platform.watch(*game);
  std::vector<std::string> lines;
  game->transcript = [&lines, &checker](std::string_view line) {
    checker.line(line);
    lines.emplace_back(line);
    if (lines.size() > 8) lines.erase(lines.begin());
  };
  try {
    out.status = game_main(*game);
    // A last look at the state the game ended in.
    const std::string f = checker.check(*game);
    if (!f.empty()) throw Broken{f};
  } catch (const ProgramEnd& end) {
    out.status = end.status;
  } catch (const Broken& b) {
    out.ok = false;
    out.failure = b.what;
    for (const std::string& l : lines) out.last_lines += "    | " + l + "\n";
    std::ostringstream f;
    f << "at " << game->figure_x << "," << game->figure_y << " facing " << game->figure_facing
      << " step " << game->figure_step << " in "
      << game->places[static_cast<std::size_t>(game->current_place)].name << ", visit "
      << game->visit_count << "; danger " << game->danger_kind << ", animal at " << game->animal_x
      << "," << game->animal_y << "; tool " << game->here_tool_id
      << (game->tool_shown ? " shown" : "") << ", target kind " << game->target_kind;
    if (game->target_kind != -1) {
      f << "; targets (clock " << game->target_clock << ", " << game->target_w << "x"
        << game->target_h << ")";
      for (std::size_t i = 0; i < 3; ++i)
        f << " " << game->target_x[i] << "," << game->target_y[i]
          << (game->target_drawn[i] ? " drawn" : "");
    }
    out.figure = f.str();
    out.screen = game->screen;
  }
  if (out.ok && out.status != 0) {
    out.ok = false;
    out.failure = "the run ended with status " + std::to_string(out.status);
  }
  out.script_line = platform.last_line();
  out.commands_checked = platform.commands_checked();
  out.games = checker.games();
  out.reached = checker.reached();
  return out;
}

}  // namespace kessamoor::soak
