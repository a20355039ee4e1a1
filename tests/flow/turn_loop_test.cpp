// The turn loop's pacing and its handling of keys typed ahead, watched on the
// virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/flow.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"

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
  HeadlessPlatform platform(script.steps, 200000);
  Game g(platform, KESSAMOOR_DATA_DIR);
  Played run;
  g.transcript = [&](std::string_view line) { run.lines.emplace_back(platform.ticks(), line); };
  try {
    game_main(g);
  } catch (const ProgramEnd&) {
  }
  run.figure_x = g.figure_x;
  return run;
}

TEST(CommandPacing, TwoKeysTypedAtOnceAreBothCarriedOutThreeTicksApart) {
  const Played run = play("burst cc\n");
  const auto ticks = run.ticks_of("There is nothing to chop here.");
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[1] - ticks[0], 3u);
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
  HeadlessPlatform platform(script.steps, 200000);
  Game g(platform, KESSAMOOR_DATA_DIR);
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
  HeadlessPlatform platform(script.steps, 200000);
  Game g(platform, "/nonexistent/kessamoor-data");
  std::vector<std::string> lines;
  g.transcript = [&](std::string_view line) { lines.emplace_back(line); };
  EXPECT_EQ(game_main(g), 0);
  EXPECT_EQ(g.figure_max_w, 0);
  EXPECT_EQ(g.figure_x, 166);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Nirra is going to the Paths."), lines.end());
  EXPECT_EQ(lines.back(), "Are you sure you wish to quit?");
  // Nothing was drawn above the text window.
  for (int y = 0; y < 168; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(get_pixel(g.screen, x, y), 0) << x << "," << y;
}

}  // namespace
}  // namespace kessamoor
