// SPDX-License-Identifier: GPL-3.0-or-later
// Long random games: a seeded stream of commands, typed words, answers, bursts and
// long waits is played headless, and after every command the game's state must
// hold together: counts and holdings within their limits, exits in pairs, the
// shelter's counters in range, and the figure's save-under exactly the screen that
// lay under the figure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/draw.h"

namespace kessamoor::soak {

// The script of one random game (and of whatever replays it runs into): past the
// intro, the chosen level and shelter, then about `commands` random commands.
// Random keys alone seldom get far into a summer, so most games first follow one of
// the guides (whole scripts of games that get somewhere, such as the scenarios):
// some up to a random line, some all the way with random commands slipped in.
std::string random_game_script(uint32_t seed, int level, bool cave, int commands,
                               const std::vector<std::string>& guides = {});

// The scenario scripts that play past the opening questions in the usual way.
std::vector<std::string> scenario_guides(const std::filesystem::path& scenario_dir);

struct Outcome {
  bool ok = true;
  std::string failure;  // what broke, and when
  int script_line = 0;  // the line whose key went in last before it broke
  int status = 0;       // the run's status: 0 the script ran out or the player quit
  int commands_checked = 0;
  int games = 0;  // games begun, replays included
  // How far the games got and how often the figure's save-under was held to the
  // screen it covered: since the last check, and against the place's picture.
  struct Reached {
    int figure_checks = 0, since_last = 0, against_place = 0;
    int most_visits = 0, most_summer_food = 0, most_food_stored = 0, most_firewood = 0;
    int most_leanto_logs = 0, most_fire_logs = 0, most_snowfalls = 0, fox_tamed = 0, endings = 0;
  } reached;
  std::string last_lines;  // the last lines of text the game showed before it broke
  std::string figure;      // where the figure was then
  Screen screen;           // and the screen
};

// Plays the script on the headless platform with the pictures in data_dir,
// checking after every command. Stops at the first broken invariant.
Outcome play_and_check(const std::string& script, const std::filesystem::path& data_dir);

}  // namespace kessamoor::soak
