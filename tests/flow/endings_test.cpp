// SPDX-License-Identifier: GPL-3.0-or-later
// The readiness check and both endings, on game states that play reaches only after
// a long summer (wood, fire and a full store).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/winter.h"
#include "support/summer_game.h"

namespace kessamoor {
namespace {

using summer_testing::SummerGame;

struct ReadyCase {
  const char* name;
  char level;
  char shelter;
  int16_t place;
  int16_t food_stored, firewood, cape_points, fire_logs;
  int16_t flowers_here, flowers_held;
  const char* keys;  // typed after the check begins
  // The lines shown, in order: all of them, or for a decorated win (where the
  // closing show has its say) at least these.
  std::vector<std::string> expected;
  int16_t level_over, quit_program;
  int16_t flowers_after;  // lying at the place afterwards
};

const std::vector<std::string> PLAIN_WIN = {"Hurray! Nirra has survived the winter",
                                            "with your help!", "@16,11 The End"};
const std::vector<std::string> DECORATED_WIN = {
    "Hurray! Nirra is ready for winter, and", "she even decorated her shelter!", "@16,11 The End"};
const std::vector<std::string> FIRE_REMINDER = {"Nirra still needs to light a fire",
                                                "for the winter."};

std::vector<std::string> with_question(const std::string& question,
                                       const std::vector<std::string>& after) {
  std::vector<std::string> lines = {question};
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class ReadyForWinter : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(ReadyForWinter, DecidesTheEnding) {
  const ReadyCase& c = GetParam();
  SummerGame t;
  t.start(c.level, c.shelter, c.place);
  Game& g = t.g;
  g.food_stored = c.food_stored;
  g.firewood = c.firewood;
  g.cape_points = c.cape_points;
  g.fire_logs = c.fire_logs;
  g.places[static_cast<std::size_t>(c.place)].object_count[OBJ_FLOWERS] = c.flowers_here;
  g.held[OBJ_FLOWERS] = c.flowers_held;
  t.type(c.keys);

  check_ready_for_winter(g);

  if (c.expected == DECORATED_WIN) {
    EXPECT_TRUE(t.said_in_order(c.expected));
  } else {
    EXPECT_EQ(t.lines, c.expected);
  }
  EXPECT_EQ(g.level_over, c.level_over);
  EXPECT_EQ(g.quit_program, c.quit_program);
  EXPECT_EQ(g.places[static_cast<std::size_t>(c.place)].object_count[OBJ_FLOWERS], c.flowers_after);
  EXPECT_TRUE(t.all_typed());
}

INSTANTIATE_TEST_SUITE_P(
    Shelters, ReadyForWinter,
    ::testing::Values(
        ReadyCase{"LeantoLevel1", '1', 'l', CLEARING, 100, 250, 0, 1, 0, 0, "x", PLAIN_WIN, 1, 1,
                  0},
        ReadyCase{"CaveLevel1", '1', 'c', FOXS_DEN, 100, 250, 0, 1, 0, 0, "x", PLAIN_WIN, 1, 1, 0},
        // Level 1 never decorates: the flowers at the shelter are cleared first.
        ReadyCase{"Level1FlowersIgnored", '1', 'l', CLEARING, 100, 250, 0, 1, 30, 0, "x", PLAIN_WIN,
                  1, 1, 0},
        ReadyCase{"CapeHalvesTheFirewood", '1', 'l', CLEARING, 100, 100, 100, 1, 0, 0, "x",
                  PLAIN_WIN, 1, 1, 0},
        ReadyCase{"CapeNotDone", '1', 'l', CLEARING, 100, 249, 90, 1, 0, 0, "", {}, 0, 0, 0},
        ReadyCase{"FoodShort", '1', 'l', CLEARING, 99, 250, 0, 1, 0, 0, "", {}, 0, 0, 0},
        ReadyCase{"FireOut", '1', 'l', CLEARING, 100, 250, 0, 0, 0, 0, "", FIRE_REMINDER, 0, 0, 0},
        // The cave was chosen, so the Clearing is not her shelter.
        ReadyCase{"AwayFromShelter", '1', 'c', CLEARING, 100, 250, 0, 0, 0, 0, "", {}, 0, 0, 0},
        ReadyCase{
            "Level2NoFlowersGoesToPick", '2', 'l', CLEARING, 100, 250, 0, 1, 0, 0, "xy",
            with_question("Does Nirra want to pick flowers?", {"Does Nirra want to pick flowers?"}),
            0, 0, 0},
        ReadyCase{"Level2FourteenHeldDeclines", '2', 'l', CLEARING, 100, 250, 0, 1, 0, 14, "nx",
                  with_question("Does Nirra want to pick more flowers?", PLAIN_WIN), 1, 1, 0},
        ReadyCase{"Level2FifteenHeldDecorates", '2', 'l', CLEARING, 100, 250, 0, 1, 0, 15, "x",
                  DECORATED_WIN, 1, 1, 20},
        ReadyCase{"Level3LyingAndHeldCount", '3', 'c', FOXS_DEN, 100, 250, 0, 1, 10, 5, "x",
                  DECORATED_WIN, 1, 1, 20}),
    summer_testing::case_name);

struct LossCase {
  const char* name;
  const char* ahead;  // in the ring already when the game ends
  const char* keys;
  int16_t quit_program;
  int questions;  // how often the try-again question was shown
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class Loss : public ::testing::TestWithParam<LossCase> {};

TEST_P(Loss, ShowsTheScoresAndOffersAnotherGame) {
  const LossCase& c = GetParam();
  SummerGame t;
  t.start('2', 'l', PATHS);
  t.g.firewood = 12;
  t.g.food_stored = 34;
  t.g.cape_points = 20;
  t.burst(c.ahead);
  t.type(c.keys);

  end_game(t.g, OUTCOME_LOST);

  std::vector<std::string> expected = {"Nirra has 12 points of firewood,",
                                       "34 pts of food stored for the winter,",
                                       "and 20 points toward her cape."};
  for (int i = 0; i < c.questions; ++i)
    expected.emplace_back("Do you and Nirra want to try again?");
  EXPECT_EQ(t.lines, expected);
  EXPECT_EQ(t.g.level_over, 1);
  EXPECT_EQ(t.g.quit_program, c.quit_program);
  EXPECT_TRUE(t.all_typed());
}

INSTANTIATE_TEST_SUITE_P(Answers, Loss,
                         ::testing::Values(LossCase{"TryAgain", "", "y", 0, 1},
                                           LossCase{"OtherKeysAskAgain", "", "x\ny", 0, 3},
                                           // The program ends on the key after "n".
                                           LossCase{"NoMore", "", "nq", 1, 1},
                                           // A key typed in the last moments of play does
                                           // not answer the question.
                                           LossCase{"TypedAheadForgotten", "y", "nq", 1, 1}),
                         summer_testing::case_name);

}  // namespace
}  // namespace kessamoor
