// SPDX-License-Identifier: GPL-3.0-or-later
// Random games at every level and with both shelters, checked after every command.
// The seed decides everything about a game, its level and shelter included:
//   KESSAMOOR_SOAK_GAMES=N   play N random scripts in all, a game each and any replays
//                            it runs into (default 300)
//   KESSAMOOR_SOAK_SEED=S    play only the game of seed S
#include "reliability/soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/host/files/screen_file.h"

namespace kessamoor::soak {
namespace {

struct Case {
  int level;
  bool cave;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << "level " << c.level << (c.cave ? ", cave" : ", lean-to");
}

int level_of(uint32_t seed) { return static_cast<int>(1 + seed % 3); }
bool cave_of(uint32_t seed) { return (seed / 3) % 2 == 1; }
// Short games and long ones: long enough for the weather, the fire burning down
// and the blizzard.
int commands_of(uint32_t seed) { return static_cast<int>(150 + (seed * 7919u) % 1200u); }

std::optional<long> from_env(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::strtol(v, nullptr, 10);
}

// The script of a failed game and its screen when it broke, kept where the
// message says.
std::string keep(uint32_t seed, const std::string& script, const Screen& screen) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("kessamoor-soak-" + std::to_string(seed) + ".script");
  std::ofstream(path) << script;
  write_screen_png(screen, std::filesystem::path(path).replace_extension(".png"));
  return path.string();
}

void add(Outcome::Reached& a, const Outcome::Reached& b) {
  a.figure_checks += b.figure_checks;
  a.since_last += b.since_last;
  a.against_place += b.against_place;
  a.most_visits = std::max(a.most_visits, b.most_visits);
  a.most_summer_food = std::max(a.most_summer_food, b.most_summer_food);
  a.most_food_stored = std::max(a.most_food_stored, b.most_food_stored);
  a.most_firewood = std::max(a.most_firewood, b.most_firewood);
  a.most_leanto_logs = std::max(a.most_leanto_logs, b.most_leanto_logs);
  a.most_fire_logs = std::max(a.most_fire_logs, b.most_fire_logs);
  a.most_snowfalls = std::max(a.most_snowfalls, b.most_snowfalls);
  a.fox_tamed += b.fox_tamed;
  a.endings += b.endings;
}

class Soak : public ::testing::TestWithParam<Case> {};

TEST_P(Soak, RandomGamesKeepTheirStateWhole) {
  const Case c = GetParam();
  const long games = from_env("KESSAMOOR_SOAK_GAMES").value_or(300);
  const std::optional<long> only = from_env("KESSAMOOR_SOAK_SEED");
  // Seeds 1, 2, 3... in turn give each case its share of the games.
  const std::vector<std::string> guides =
      scenario_guides(std::filesystem::path(KESSAMOOR_SOURCE_DIR) / "tests" / "scenarios");
  int played = 0, commands = 0, begun = 0;
  Outcome::Reached most;
  for (uint32_t seed = 1; seed <= static_cast<uint32_t>(games); ++seed) {
    if (only && seed != static_cast<uint32_t>(*only)) continue;
    if (level_of(seed) != c.level || cave_of(seed) != c.cave) continue;
    const std::string script = random_game_script(seed, c.level, c.cave, commands_of(seed), guides);
    const Outcome o = play_and_check(script, KESSAMOOR_DATA_DIR);
    ++played;
    commands += o.commands_checked;
    begun += o.games;
    add(most, o.reached);
    if (!o.ok) {
      const std::string file = keep(seed, script, o.screen);
      FAIL() << "seed " << seed << " (level " << c.level << ", " << (c.cave ? "cave" : "lean-to")
             << "), after the key of script line " << o.script_line << ": " << o.failure
             << "\n  the figure " << o.figure << "\n  the last lines shown:\n"
             << o.last_lines << "  the script: " << file << " (the screen then beside it, .png)"
             << "\n  again: KESSAMOOR_SOAK_SEED=" << seed
             << " build/tests/kessamoor_tests --gtest_filter='Levels/Soak.*'"
             << "\n  watch it: build/kessamoor --data build/data --script " << file;
    }
  }
  // Run nothing and the soak would pass: each case plays its share, or the one
  // game asked for when its seed is this case's.
  const bool asked_here = only && level_of(static_cast<uint32_t>(*only)) == c.level &&
                          cave_of(static_cast<uint32_t>(*only)) == c.cave;
  if (!only || asked_here) {
    EXPECT_GT(played, 0) << "no game played";
  }
  RecordProperty("games", played);
  RecordProperty("commands", commands);
  std::printf(
      "[ soak     ] %d scripts, %d games begun, %d commands checked; the figure checked %d times, "
      "%d since "
      "the last check, %d against the place; at most %d visits, %d summer food, %d food "
      "stored, %d firewood, %d lean-to logs, %d logs on the fire, %d snowfalls; %d fox "
      "tamed, %d endings\n",
      played, begun, commands, most.figure_checks, most.since_last, most.against_place,
      most.most_visits, most.most_summer_food, most.most_food_stored, most.most_firewood,
      most.most_leanto_logs, most.most_fire_logs, most.most_snowfalls, most.fox_tamed,
      most.endings);
}

INSTANTIATE_TEST_SUITE_P(Levels, Soak,
                         ::testing::Values(Case{1, false}, Case{1, true}, Case{2, false},
                                           Case{2, true}, Case{3, false}, Case{3, true}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return "Level" + std::to_string(i.param.level) +
                                  (i.param.cave ? "Cave" : "LeanTo");
                         });

}  // namespace
}  // namespace kessamoor::soak
