// SPDX-License-Identifier: GPL-3.0-or-later
// The turn loop's pacing and its handling of keys typed ahead, watched on the
// virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/game.h"
#include "flow/flow.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/script.h"
#include "support/fake_platform.h"

namespace kessamoor {
namespace {

constexpr const char* OPENING = "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\n";

struct Played {
  std::vector<std::pair<uint32_t, std::string>> lines;  // tick and text
  int16_t figure_x = 0;

  std::vector<uint32_t> ticks_of(const std::string& text) const {
    std::vector<uint32_t> ticks;
    for (const auto& [tick, line] : lines)
      if (line == text) ticks.push_back(tick);
    return ticks;
  }
  bool has(const std::string& text) const { return !ticks_of(text).empty(); }
};

Played play(const std::string& keys) {
  const Script script = parse_script(std::string(OPENING) + keys, "test");
  EXPECT_TRUE(script.ok()) << script.error;
  HeadlessPlatform platform(script.steps, 200000, KESSAMOOR_DATA_DIR);
  Game g(platform);
  Played run;
  g.transcript = [&](std::string_view line) { run.lines.emplace_back(platform.ticks(), line); };
  run_game(g);
  run.figure_x = g.figure_x;
  return run;
}

TEST(CommandPacing, TwoKeysTypedAtOnceAreBothCarriedOutThreeTicksApart) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
  };
  for (const Case& c :
       {Case{"cc", "There is nothing to chop here.", "There is nothing to chop here."},
        Case{"hs", "Nirra is holding:", "Nirra has 0 points of firewood,"}}) {
    const Played run = play(std::string("burst ") + c.keys + "\n");
    const auto first = run.ticks_of(c.first);
    const auto second = run.ticks_of(c.second);
    ASSERT_FALSE(first.empty()) << c.keys;
    ASSERT_FALSE(second.empty()) << c.keys;
    EXPECT_EQ(second.back() - first.front(), 3u) << c.keys;
  }
}

TEST(CommandPacing, AWalkStepDropsTheKeysTypedBehindIt) {
  // Holding a walk key must not queue steps beyond the moment it is let go.
  EXPECT_EQ(play("burst kkkk\n").figure_x, 154);
  EXPECT_EQ(play("keys kkkk\n").figure_x, 166);
}

TEST(CommandPacing, KeysTypedDuringTheEntryPauseAreForgotten) {
  // The level question's answer comes while "Loading level 1" pauses: it is lost
  // and the shelter question waits for a key typed afterwards.
  const Script script = parse_script(
      "space\nspace\nspace\nkeys n\nkeys y\nburst 1l\nkeys c\nkeys q\nkeys y\n", "test");
  ASSERT_TRUE(script.ok()) << script.error;
  HeadlessPlatform platform(script.steps, 200000, KESSAMOOR_DATA_DIR);
  Game g(platform);
  std::vector<std::string> lines;
  g.transcript = [&](std::string_view line) { lines.emplace_back(line); };
  EXPECT_EQ(game_main(g), 0);
  EXPECT_EQ(g.cave_chosen, 1);
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

TEST(MissingPictures, TheGamePlaysOnWithNothingToDraw) {
  // No data directory at all: every slot stays empty and every place is blank.
  const Script script = parse_script(std::string(OPENING) + "keys kkkk\nkeys q\nkeys y\n", "test");
  ASSERT_TRUE(script.ok()) << script.error;
  HeadlessPlatform platform(script.steps, 200000, "/nonexistent/kessamoor-data");
  Game g(platform);
  std::vector<std::string> lines;
  g.transcript = [&](std::string_view line) { lines.emplace_back(line); };
  EXPECT_EQ(game_main(g), 0);
  EXPECT_EQ(g.figure_max_w, 0);
  EXPECT_EQ(g.figure_x, 166);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Nirra is going to the Paths."), lines.end());
  // The quit ends the program at once, with the keyboard given back.
  EXPECT_EQ(lines.back(), "Are you sure you wish to quit?");
  EXPECT_FALSE(g.keyboard.installed);
  // Nothing was drawn above the text window.
  for (int y = 0; y < 168; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(get_pixel(g.screen, x, y), 0) << x << "," << y;
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

// The tenth visit of a level-1 game, to the Meadow, where the mountain lion lives.
class LionVisit : public ::testing::Test {
 protected:
  LionVisit() : g(platform) {
    g.transcript = [this](std::string_view line) { lines.emplace_back(platform.clock, line); };
    keyboard_install(g.keyboard);
    platform.max_idles = 20000;
    g.level = 1;
    g.visit_count = 10;
    g.previous_place = PATHS;
    g.current_place = MEADOW;
    g.summer_food = 40;
    g.thirst = 0;
    g.next_thirst_visit = 30;
    g.next_weather_visit = 30;
    Place& meadow = g.places[MEADOW];
    meadow.name = "Meadow";
    meadow.exits = {APPLE_TREES, CLEARING, -1, PATHS};
    meadow.horizon_y = 40;
    meadow.entry_x = 150;
    meadow.entry_y = 110;
  }

  std::vector<uint32_t> ticks_of(const std::string& text) const {
    std::vector<uint32_t> ticks;
    for (const auto& [tick, line] : lines)
      if (line == text) ticks.push_back(tick);
    return ticks;
  }

  // Plays the visit with watch run at every idle; once the lion has won, "n" to
  // trying again ends the program.
  void visit(const std::function<void(testing::FakePlatform&)>& watch) {
    platform.on_idle = [&](testing::FakePlatform& p) {
      watch(p);
      if (!ticks_of("Do you and Nirra want to try again?").empty() &&
          p.keyboard->free_count == RING_SIZE)
        p.type_scan(SCAN_N);
    };
    try {
      run_turn_loop(g);
    } catch (const ProgramEnd&) {
    }
  }

  static constexpr uint8_t SCAN_N = 0x31;
  testing::FakePlatform platform;
  Game g;
  std::vector<std::pair<uint32_t, std::string>> lines;
};

constexpr uint8_t SCAN_H = 0x23;

TEST_F(LionVisit, TheAnimalWaitsWhileKeysKeepComing) {
  // A held "h" repeats its press without a release, so a key is always waiting
  // until tick 2000, later than any deadline. The lion comes only then.
  constexpr uint32_t LET_GO = 2000;
  visit([&](testing::FakePlatform& p) {
    if (p.clock < LET_GO && p.keyboard->free_count == RING_SIZE)
      keyboard_interrupt(*p.keyboard, SCAN_H);
  });
  const auto holdings = ticks_of("Nirra is holding:");
  const auto caught = ticks_of("The mountain lion got Nirra.");
  ASSERT_EQ(caught.size(), 1u);
  ASSERT_GT(holdings.size(), 400u);
  EXPECT_LT(holdings.back(), LET_GO + 3);
  EXPECT_GT(caught[0], LET_GO);
  // Not one of the keys reached the encounter.
  EXPECT_TRUE(ticks_of("There is a dangerous animal in the area").empty());
}

TEST_F(LionVisit, TheAnimalComesAtTheDeadlineDrawnForTheVisit) {
  // The visit draws five values thrown away on entering the Meadow, then the wait:
  // 150 ticks plus a draw below 1500, counted from the end of the entry pause.
  GameState drawn;
  for (int i = 0; i < MEADOW; ++i) random_below(drawn, 10);
  const uint32_t deadline = 31u + static_cast<uint32_t>(random_below(drawn, 1500)) + 150u;
  g.animal_x = 160;
  uint32_t came = 0;  // the first tick at which the lion stands at the left edge
  visit([&](testing::FakePlatform& p) {
    if (came == 0 && g.animal_x == 0) came = p.clock;
  });
  EXPECT_EQ(ticks_of("The mountain lion got Nirra.").size(), 1u);
  // Seen at the first pass of the encounter after the poll that started it.
  EXPECT_GE(came, deadline + 1);
  EXPECT_LE(came, deadline + 2);
}

}  // namespace
}  // namespace kessamoor
