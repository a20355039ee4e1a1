// SPDX-License-Identifier: GPL-3.0-or-later
// What the "h", "l" and "s" lists show, and how the list line packs them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/summer_game.h"
#include "text/screen_text.h"
#include "text/window.h"
#include "world/commands.h"

namespace kessamoor {
namespace {

using summer_testing::SummerGame;

// Runs the list commands on a started game and compares the text they produce. The parameterised
// test takes a row of the table, starts a fresh game at its place, lets an optional step change
// the state, calls the command and compares all the lines said. The last test looks at the screen
// rows instead, because the collected lines cannot show whether older text was cleared away.
struct ListCase {
  const char* name;
  int16_t place;
  std::function<void(Game&)> prepare;
  void (*command)(Game&);
  std::vector<std::string> said;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The instantiated suite is called Commands/Lists, so the plain TEST(Lists, ...) further down does
// not clash with this fixture.
class Lists : public ::testing::TestWithParam<ListCase> {};

TEST_P(Lists, Case) {
  const ListCase& c = GetParam();
  SummerGame t;
  t.start('1', 'l', c.place);
  // Cases without preparation pass nullptr, and calling an empty std::function would throw.
  if (c.prepare) c.prepare(t.g);
  c.command(t.g);
  EXPECT_EQ(t.lines, c.said);
}

// Sets the count rather than adding to it. It writes to the current place, so it has to run after
// start, as the prepare step does.
void lying(Game& g, int16_t object, int16_t n) {
  g.places[static_cast<std::size_t>(g.current_place)]
      .object_count[static_cast<std::size_t>(object)] = n;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Lists,
    ::testing::Values(
        ListCase{"HoldingNothing", PATHS, nullptr, show_holding, {"Nirra is holding:", " nothing"}},
        ListCase{"HoldingInIdOrder",
                 PATHS,
                 [](Game& g) {
                   // Set in the opposite order to the expected text: the list follows the object
                   // ids, not the order of the assignments.
                   g.held[OBJ_SLINGSHOT] = 1;
                   g.held[OBJ_BERRIES] = 8;
                 },
                 show_holding,
                 {"Nirra is holding:", " 8 berries 1 slingshot"}},
        ListCase{"HoldingOneApple",
                 PATHS,
                 [](Game& g) { g.held[OBJ_APPLE] = 1; },
                 show_holding,
                 {"Nirra is holding:", " 1 apple"}},
        ListCase{"HoldingFishAndFlowers",
                 PATHS,
                 [](Game& g) {
                   g.held[OBJ_FISH] = 3;
                   g.held[OBJ_FLOWERS] = 501;
                   g.held[OBJ_HATCHET] = 1;
                   g.held[OBJ_SPEAR] = 1;
                 },
                 show_holding,
                 {"Nirra is holding:", " 3 fish 1 hatchet 1 spear 501 flowers"}},
        // Endless sources are not listed.
        ListCase{"EndlessSourcesOnly",
                 APPLE_TREES,
                 nullptr,
                 look_around,
                 {"Nirra sees nothing to pick up."}},
        ListCase{"CaughtFishButNotTheWater",
                 FISHING_CREEK,
                 [](Game& g) { lying(g, OBJ_FISH, 2); },
                 look_around,
                 {"Nirra sees 2 fish"}},
        // The slingshot would make the first line 41 characters long.
        ListCase{"TwoLines",
                 PATHS,
                 [](Game& g) {
                   // "Nirra sees" takes 10 characters, the berries 11 and the logs 8, which makes
                   // 29; " 1 slingshot" adds 12. The hatchet would still fit on the first line,
                   // but it stays behind the slingshot.
                   lying(g, OBJ_BERRIES, 15);
                   lying(g, OBJ_LOGS, 12);
                   lying(g, OBJ_SLINGSHOT, 1);
                   lying(g, OBJ_HATCHET, 1);
                 },
                 look_around,
                 {"Nirra sees 15 berries 12 logs", " 1 slingshot 1 hatchet"}},
        // 39 characters still fit on one line.
        ListCase{"ThirtyNineFit",
                 PATHS,
                 [](Game& g) {
                   // The same 29 characters plus 10 for " 1 hatchet".
                   lying(g, OBJ_BERRIES, 15);
                   lying(g, OBJ_LOGS, 12);
                   lying(g, OBJ_HATCHET, 1);
                 },
                 look_around,
                 {"Nirra sees 15 berries 12 logs 1 hatchet"}},
        ListCase{"ScoresAtTheStart",
                 PATHS,
                 nullptr,
                 show_scores,
                 {"Nirra has 0 points of firewood,", "0 pts of food stored for the winter,",
                  "and 0 points toward her cape."}},
        ListCase{"Scores",
                 PATHS,
                 [](Game& g) {
                   // Three different values, so that a mixed-up pair of scores would show.
                   g.firewood = 1250;
                   g.food_stored = 103;
                   g.cape_points = 40;
                 },
                 show_scores,
                 {"Nirra has 1250 points of firewood,", "103 pts of food stored for the winter,",
                  "and 40 points toward her cape."}}),
    summer_testing::case_name);

// The lists go on under what the window shows; the scores start on a clear window.
TEST(Lists, OnlyTheScoresClearTheWindowFirst) {
  struct Case {
    void (*command)(Game&);
    std::vector<std::string> rows;  // 21 to 24 after the command
  };
  const Case cases[] = {
      {show_holding, {"", "Nirra found the spear.", "Nirra is holding:", " nothing"}},
      {look_around, {"", "", "Nirra found the spear.", "Nirra sees nothing to pick up."}},
      {show_scores,
       {"", "Nirra has 0 points of firewood,", "0 pts of food stored for the winter,",
        "and 0 points toward her cape."}},
  };
  for (const Case& c : cases) {
    SummerGame t;
    t.start('1', 'l', PATHS);
    // Leaves the message as the only older text in the window.
    text_clear(t.g);
    say(t.g, "Nirra found the spear.");
    c.command(t.g);
    std::vector<std::string> rows;
    // New text enters at row 24 and pushes the rest up. After three lines of scores the message
    // would still stand in row 21 if the window had not been cleared.
    for (int r = 21; r <= 24; ++r) rows.push_back(testing::row_text(t.g.screen, r));
    EXPECT_EQ(rows, c.rows);
  }
}

}  // namespace
}  // namespace kessamoor
