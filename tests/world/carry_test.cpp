// SPDX-License-Identifier: GPL-3.0-or-later
// Picking up and putting down from states set up directly: every rule of eating,
// drinking and carrying, the refusals in the order they are tested, and storing
// at the shelter.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/winter.h"
#include "graphics/figure.h"
#include "support/summer_game.h"
#include "survival/survival.h"
#include "world/commands.h"

namespace kessamoor {
namespace {

using summer_testing::SummerGame;

// Returns a reference, so the cases use it both to lay things in a place and to read what is left
// there. Both ids are signed and are cast to indexes unchecked: they must be valid and not
// negative, so a marker such as -1 must not be passed.
int16_t& count_at(Game& g, int16_t place, int16_t object) {
  return g.places[static_cast<std::size_t>(place)].object_count[static_cast<std::size_t>(object)];
}

// One scene, the answer typed and what must come of it. The tables below fill the fields by
// position, so a new field or a change of order touches each entry. The command itself is not
// here: the suite supplies it.
struct CommandCase {
  const char* name;
  char shelter;  // 'l' lean-to in the Clearing, 'c' the cave
  int16_t place;
  // May be nullptr when the state after setup will do. A case that is about carrying and not
  // eating has to raise summer_food itself.
  std::function<void(Game&)> prepare;  // after setup; thirst is 0 unless set here
  const char* word;                    // the object word typed, nullptr: no question
  // Compared in full and in order, one entry for each screen line; a sentence that the game breaks
  // over two lines needs two entries.
  std::vector<std::string> said;       // every line after the question and the word
  // Looks at counts that the text does not show; nullptr where the lines are proof enough.
  std::function<void(Game&)> check;
};

// Plays one case in a game of its own: set up the scene, queue the answer, call the command
// directly, then compare the lines and the state. The prompt comes from the suite, since it
// differs between picking up and putting down.
void run(const CommandCase& c, void (*command)(Game&), const char* prompt) {
  SummerGame t;
  t.start('1', c.shelter, c.place);
  // Cleared before prepare runs, so that a case can set its own thirst; done afterwards it would
  // wipe out the thirst cases.
  t.g.thirst = 0;
  // An entry of nullptr makes an empty function, and calling that would throw, hence the test here
  // and before check.
  if (c.prepare) c.prepare(t.g);
  std::vector<std::string> expected;
  // The question and the echo of the answer are expected just when a word is given. For "apple"
  // the list starts with the prompt and "> apple"; for nullptr it starts with the refusal itself,
  // which proves that no question was asked.
  if (c.word != nullptr) {
    t.type(std::string(c.word) + "\n");
    expected = {prompt, std::string("> ") + c.word};
  }
  expected.insert(expected.end(), c.said.begin(), c.said.end());

  command(t.g);
  // The turn loop carries out an ending the command asked for before the next key.
  run_requested_ending(t.g);

  // The whole list is compared, so an extra line, such as a second refusal after the first, fails
  // the case as surely as a missing one.
  EXPECT_EQ(t.lines, expected);
  // Keys left over would mean that the command gave up before it read its answer.
  EXPECT_TRUE(t.all_typed());
  if (c.check) c.check(t.g);
}

// Found by googletest through the type's namespace. A failing case is then reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture that exists to give this command a suite of its own. PutDown has another, so
// both can have cases with the same name, such as OtherDen.
class PickUp : public ::testing::TestWithParam<CommandCase> {};
TEST_P(PickUp, Case) { run(GetParam(), pick_up, "What does Nirra want to pick up?"); }

// The slingshot found in the Paths, its picture on the screen.
void slingshot_found_here(Game& g) {
  // A found tool is recorded twice: in the place's count and as the place's pictured tool with its
  // position. Both are set, because picking it up has to clear both.
  count_at(g, PATHS, OBJ_SLINGSHOT) = 1;
  g.here_tool_id = OBJ_SLINGSHOT;
  g.here_tool_x = 220;
  g.here_tool_y = 100;
  show_tool(g, 1, OBJ_SLINGSHOT);
}

// A fish is worth 7 points, so a summer that starts at 0 still needs 40 - 7 = 33.
const std::vector<std::string> STILL_NEEDS_33 = {"Nirra still needs 33 points of food",
                                                 "for her own energy this summer!"};
// The same refusal serves both directions: food while holding logs, and logs while holding food.
const std::vector<std::string> LOGS_AND_FOOD = {"Nirra cannot carry logs and food",
                                                "at the same time."};

// The messages give the worth of the foods eaten: an apple or wheat is 2 points, a berry 1 and a
// fish 7. Wheat on top of 30 makes 32, so 8 are still needed. Below 40 points food is eaten at
// once; from 40 on it is carried. googletest needs the names made by case_name to be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(
    Rules, PickUp,
    ::testing::Values(
        // Thirst comes first and only water is let through.
        CommandCase{"ThirstyCannotEat",
                    'l',
                    APPLE_TREES,
                    [](Game& g) { g.thirst = 2; },
                    "apple",
                    {"Nirra is very thirsty."},
                    nullptr},
        CommandCase{"ThirstyCannotTakeTools",
                    'l',
                    PATHS,
                    [](Game& g) {
                      g.thirst = 2;
                      // With two tools held as well, the two-tool refusal would also fit. The
                      // thirst line alone is expected, which pins down that thirst is tested
                      // first.
                      g.held[OBJ_SLINGSHOT] = 1;
                      g.held[OBJ_SPEAR] = 1;
                    },
                    "hatchet",
                    {"Nirra is very thirsty."},
                    nullptr},
        CommandCase{"DrinkWhenThirsty",
                    'l',
                    FISHING_CREEK,
                    [](Game& g) { g.thirst = 2; },
                    "w",
                    {"Nirra was very thirsty.", "She drank some water."},
                    [](Game& g) { EXPECT_EQ(g.thirst, 1); }},
        CommandCase{"DrinkAgainAtOne",
                    'l',
                    BERRY_PATCH,
                    [](Game& g) { g.thirst = 1; },
                    "water",
                    {"Nirra was very thirsty.", "She drank some water."},
                    [](Game& g) {
                      // One drink takes one point off, so 1 becomes 0 here just as 2 became 1 in
                      // the case before. The text says "very thirsty" for either value.
                      EXPECT_EQ(g.thirst, 0);
                      // UNLIMITED is a marker and not an amount, so taking something from such a
                      // place must not count it down.
                      EXPECT_EQ(count_at(g, BERRY_PATCH, OBJ_WATER), UNLIMITED);
                    }},
        CommandCase{
            "EnoughWater", 'l', MEADOW, nullptr, "wat", {"That's enough water for now!"}, nullptr},
        CommandCase{"NoWaterHere",
                    'l',
                    PATHS,
                    [](Game& g) { g.thirst = 2; },
                    "water",
                    {"Nirra doesn't see any water here."},
                    nullptr},
        // Eating before the summer's 40 points.
        CommandCase{"EatAFish",
                    'l',
                    FISHING_CREEK,
                    [](Game& g) { count_at(g, FISHING_CREEK, OBJ_FISH) = 2; },
                    "fi",
                    {"O.K. Nirra picked up a fish.", STILL_NEEDS_33[0], STILL_NEEDS_33[1]},
                    [](Game& g) {
                      // 0 + 7 points, the source of the 33 in the message.
                      EXPECT_EQ(g.summer_food, 7);
                      // What is eaten goes straight to the summer's points and does not stay in
                      // her hands, where it would block logs and other kinds of food.
                      EXPECT_EQ(g.held[OBJ_FISH], 0);
                      // Caught fish are a real count, unlike the endless sources: one of the two
                      // is gone.
                      EXPECT_EQ(count_at(g, FISHING_CREEK, OBJ_FISH), 1);
                    }},
        CommandCase{"LastAppleMakes40",
                    'l',
                    APPLE_TREES,
                    [](Game& g) { g.summer_food = 38; },
                    "a",
                    {"O.K. Nirra picked up an apple.", "Nirra has enough food for the summer!"},
                    [](Game& g) {
                      // 38 + 2 reaches the limit exactly, and 40 must already count as enough. One
                      // point less and the message would still ask for food.
                      EXPECT_EQ(g.summer_food, 40);
                      EXPECT_EQ(g.held[OBJ_APPLE], 0);
                      EXPECT_EQ(count_at(g, APPLE_TREES, OBJ_APPLE), UNLIMITED);
                    }},
        CommandCase{"EatWheat",
                    'l',
                    WHEAT_FIELD,
                    [](Game& g) { g.summer_food = 30; },
                    "wh",
                    {"O.K. Nirra picked a handful of wheat.", "Nirra still needs 8 points of food",
                     "for her own energy this summer!"},
                    nullptr},
        // Eating ignores the one-kind rule but not the logs.
        CommandCase{"EatWhileCarryingOtherFood",
                    'l',
                    BERRY_PATCH,
                    [](Game& g) { g.held[OBJ_APPLE] = 2; },
                    "berry",
                    {"O.K. Nirra picked up a berry.", "Nirra still needs 39 points of food",
                     "for her own energy this summer!"},
                    nullptr},
        CommandCase{"ThirstOfOneStillEats",
                    'l',
                    APPLE_TREES,
                    [](Game& g) { g.thirst = 1; },
                    "apple",
                    {"O.K. Nirra picked up an apple.", "Nirra still needs 38 points of food",
                     "for her own energy this summer!"},
                    nullptr},
        CommandCase{"NoEatingWithLogs", 'l', APPLE_TREES, [](Game& g) { g.held[OBJ_LOGS] = 1; },
                    "apple", LOGS_AND_FOOD, nullptr},
        // Carrying after the 40 points.
        CommandCase{"CarryARabbit",
                    'l',
                    RABBIT_FIELD,
                    [](Game& g) {
                      // At 40 points the summer's need is met, so the same command now carries the
                      // food. Left at its starting 0, the rabbit would be eaten.
                      g.summer_food = 40;
                      // Rabbits have to be caught before they can be picked up; with a count of 0
                      // the answer would be the one in NoRabbitsCaught.
                      count_at(g, RABBIT_FIELD, OBJ_RABBITS) = 1;
                    },
                    "rabbit",
                    {"Nirra picked up a rabbit."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_RABBITS], 1);
                      EXPECT_EQ(count_at(g, RABBIT_FIELD, OBJ_RABBITS), 0);
                      // Carried food must not be counted as eaten as well.
                      EXPECT_EQ(g.summer_food, 40);
                    }},
        CommandCase{"FifteenthBerry",
                    'l',
                    BERRY_PATCH,
                    [](Game& g) {
                      g.summer_food = 40;
                      // 14 + 1 = 15 is the most berries she can hold, so this is the last pick
                      // that succeeds; the next case starts one higher.
                      g.held[OBJ_BERRIES] = 14;
                    },
                    "berries",
                    {"O.K. Nirra picked a berry."},
                    [](Game& g) { EXPECT_EQ(g.held[OBJ_BERRIES], 15); }},
        CommandCase{"SixteenthBerrySquashes",
                    'l',
                    BERRY_PATCH,
                    [](Game& g) {
                      g.summer_food = 40;
                      // Already at the limit, so one more berry tips it over.
                      g.held[OBJ_BERRIES] = 15;
                    },
                    "b",
                    {"When Nirra tries to hold too many", "berries, they get squashed."},
                    [](Game& g) {
                      // The berry just picked counts before the loss: 15 + 1 = 16, and half of
                      // that is 8. Halving the 15 alone and rounding down would give 7. The wheat
                      // case fits the same sum: 10 + 1 = 11, halved and rounded down to 5.
                      EXPECT_EQ(g.held[OBJ_BERRIES], 8);
                      // The squashed berries are lost and are not added to the place, whose marker
                      // must stay intact.
                      EXPECT_EQ(count_at(g, BERRY_PATCH, OBJ_BERRIES), UNLIMITED);
                    }},
        CommandCase{"EleventhWheatSpills",
                    'l',
                    WHEAT_FIELD,
                    [](Game& g) {
                      g.summer_food = 40;
                      // The limit for wheat is 10, lower than for berries, and passing it also
                      // costs about half and not the whole load.
                      g.held[OBJ_WHEAT] = 10;
                    },
                    "wheat",
                    {"When Nirra tries to carry too much", "wheat, it spills."},
                    [](Game& g) { EXPECT_EQ(g.held[OBJ_WHEAT], 5); }},
        CommandCase{"FifthFishSlipsBack",
                    'l',
                    FISHING_CREEK,
                    [](Game& g) {
                      g.summer_food = 40;
                      g.held[OBJ_FISH] = 4;
                      // A finite count is set, so that the check can see where the fish go.
                      count_at(g, FISHING_CREEK, OBJ_FISH) = 2;
                    },
                    "fish",
                    {"It's hard to carry more than four fish", "because they are so slippery."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_FISH], 0);
                      // The four she held join the two in the creek: 2 + 4 = 6. The fifth fish
                      // does not leave the creek, so none is lost or made from nothing.
                      EXPECT_EQ(count_at(g, FISHING_CREEK, OBJ_FISH), 6);
                    }},
        CommandCase{
            "ThirdRabbitDropsBoth",
            'l',
            RABBIT_FIELD,
            [](Game& g) {
              g.summer_food = 40;
              // Two rabbits is the limit, and a third makes her lose both.
              g.held[OBJ_RABBITS] = 2;
              count_at(g, RABBIT_FIELD, OBJ_RABBITS) = 1;
            },
            "r",
            {"When Nirra tries to carry more than two", "at once, she keeps dropping them."},
            [](Game& g) {
              EXPECT_EQ(g.held[OBJ_RABBITS], 0);
              // 1 + 2 = 3: as with fish, the load goes back to the place and the total stays the
              // same.
              EXPECT_EQ(count_at(g, RABBIT_FIELD, OBJ_RABBITS), 3);
            }},
        CommandCase{"OneKindOfFood",
                    'l',
                    BERRY_PATCH,
                    [](Game& g) {
                      g.summer_food = 40;
                      // Three apples are a small load, and berries are plentiful here, so the
                      // refusal can come just from the difference in kind.
                      g.held[OBJ_APPLE] = 3;
                    },
                    "berries",
                    {"Nirra can only carry one kind of food", "at once."},
                    [](Game& g) { EXPECT_EQ(g.held[OBJ_BERRIES], 0); }},
        CommandCase{"NoRabbitsCaught",
                    'l',
                    RABBIT_FIELD,
                    nullptr,
                    "r",
                    {"Nirra hasn't caught any rabbits yet."},
                    nullptr},
        CommandCase{"NoFishCaught",
                    'l',
                    FISHING_CREEK,
                    nullptr,
                    "fish",
                    {"Nirra hasn't caught any fish yet."},
                    nullptr},
        CommandCase{
            "NoApplesHere", 'l', PATHS, nullptr, "apples", {"No apples to pick up."}, nullptr},
        // Logs.
        CommandCase{"PickUpALog",
                    'l',
                    CLEARING,
                    [](Game& g) { count_at(g, CLEARING, OBJ_LOGS) = 2; },
                    "log",
                    {"Nirra picked up the log."},
                    [](Game& g) {
                      // The summer's points are still 0 here: logs can be carried without the 40
                      // points that carrying food needs.
                      EXPECT_EQ(g.held[OBJ_LOGS], 1);
                      EXPECT_EQ(count_at(g, CLEARING, OBJ_LOGS), 1);
                    }},
        CommandCase{"FourthLog",
                    'l',
                    PATHS,
                    [](Game& g) {
                      // Three held and one more makes four, the largest load of logs. The place's
                      // count must fall to 0, not below.
                      g.held[OBJ_LOGS] = 3;
                      count_at(g, PATHS, OBJ_LOGS) = 1;
                    },
                    "log",
                    {"Nirra picked up the log."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_LOGS], 4);
                      EXPECT_EQ(count_at(g, PATHS, OBJ_LOGS), 0);
                    }},
        CommandCase{"FifthLogDropsAll",
                    'l',
                    PATHS,
                    [](Game& g) {
                      g.held[OBJ_LOGS] = 4;
                      count_at(g, PATHS, OBJ_LOGS) = 3;
                    },
                    "logs",
                    {"Nirra cannot carry so many logs", "because she drops them."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_LOGS], 0);
                      // All four held logs land beside the three already there: 3 + 4 = 7. The one
                      // she reached for is among the three and must not be counted twice.
                      EXPECT_EQ(count_at(g, PATHS, OBJ_LOGS), 7);
                    }},
        // Holding food is tested before looking for logs.
        CommandCase{"NoLogsWithFood", 'l', PATHS, [](Game& g) { g.held[OBJ_FISH] = 1; }, "l",
                    LOGS_AND_FOOD, nullptr},
        CommandCase{"NoLogsHere", 'l', PATHS, nullptr, "log", {"No logs to pick up."}, nullptr},
        // Tools: two at most, tested before looking for the tool.
        CommandCase{"TwoToolsAtMost",
                    'l',
                    PATHS,
                    [](Game& g) {
                      // The case puts no hatchet in the Paths, so a search made first would answer
                      // that there is none to pick up.
                      g.held[OBJ_SLINGSHOT] = 1;
                      g.held[OBJ_SPEAR] = 1;
                    },
                    "hatchet",
                    {"Nirra can carry only two tools at once."},
                    nullptr},
        CommandCase{
            "ToolNotFoundYet", 'l', PATHS, nullptr, "sl", {"No slingshot to pick up."}, nullptr},
        CommandCase{"FoundToolPickedUp",
                    'l',
                    PATHS,
                    slingshot_found_here,
                    "slingshot",
                    {"O.K. Nirra picked up the slingshot."},
                    [](Game& g) {
                      // Four things have to change together: her hand, the place's count, the
                      // place's pictured tool and the picture on the screen. If one were left
                      // behind, the tool would be in two places or its picture would outlive it.
                      EXPECT_EQ(g.held[OBJ_SLINGSHOT], 1);
                      EXPECT_EQ(count_at(g, PATHS, OBJ_SLINGSHOT), 0);
                      // -1 stands for no pictured tool; 0 would not do, as the ids are used as
                      // indexes from 0.
                      EXPECT_EQ(g.here_tool_id, -1);
                      EXPECT_EQ(g.tool_shown, 0) << "its picture is taken off";
                    }},
        // A tool she laid down here herself has no picture: the found one stays shown.
        CommandCase{"LaidDownToolPickedUp",
                    'l',
                    PATHS,
                    [](Game& g) {
                      // Both tools lie in the Paths, but just the slingshot is entered as the
                      // pictured one. The hatchet has a count and nothing more, which is what a
                      // tool laid down by her looks like.
                      slingshot_found_here(g);
                      count_at(g, PATHS, OBJ_HATCHET) = 1;
                    },
                    "h",
                    {"O.K. Nirra picked up the hatchet."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_HATCHET], 1);
                      // Clearing the picture for whichever tool is taken would make the slingshot
                      // vanish from the screen while its count still says it is here.
                      EXPECT_EQ(g.here_tool_id, OBJ_SLINGSHOT);
                      EXPECT_EQ(g.tool_shown, 1);
                    }},
        // Flowers: not while hungry, not beyond 501, and the place keeps them.
        CommandCase{"HungryForFlowers",
                    'l',
                    MEADOW,
                    [](Game& g) { g.summer_food = 39; },
                    "f",
                    {"Nirra is hungry and cannot eat flowers."},
                    nullptr},
        CommandCase{"The501stFlower",
                    'l',
                    PATHS,
                    [](Game& g) {
                      g.summer_food = 40;
                      // 500 is still allowed and leads to 501; the next case starts at 501 and is
                      // refused. The limit is therefore tested on the number held before the pick.
                      g.held[OBJ_FLOWERS] = 500;
                      // A finite count is chosen on purpose: with UNLIMITED the check below could
                      // not tell flowers that are kept from an endless source.
                      count_at(g, PATHS, OBJ_FLOWERS) = 2;
                    },
                    "flower",
                    {"O.K. Nirra picked a flower."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_FLOWERS], 501);
                      // Still 2, although one was picked. Flowers are the exception to the rule
                      // that a finite count falls.
                      EXPECT_EQ(count_at(g, PATHS, OBJ_FLOWERS), 2);
                    }},
        CommandCase{"EnoughFlowers",
                    'l',
                    MEADOW,
                    [](Game& g) {
                      // Without the 40 points the hunger refusal would come first and the limit
                      // would not be reached.
                      g.summer_food = 40;
                      g.held[OBJ_FLOWERS] = 501;
                    },
                    "flowers",
                    {"Don't you think Nirra has enough", "flowers?"},
                    [](Game& g) { EXPECT_EQ(g.held[OBJ_FLOWERS], 501); }},
        // The den: refused before the question.
        CommandCase{"OtherDen",
                    'l',
                    FOXS_DEN,
                    nullptr,
                    nullptr,
                    {"Nirra did not choose this as her area,", "so she can only visit here."},
                    nullptr},
        CommandCase{"FoxNotTamed",
                    'c',
                    FOXS_DEN,
                    nullptr,
                    nullptr,
                    {"Nirra has not tamed the fox yet."},
                    nullptr}),
    summer_testing::case_name);

// The counterpart of PickUp for the other command: the same runner and case type, with another
// prompt.
class PutDown : public ::testing::TestWithParam<CommandCase> {};
TEST_P(PutDown, Case) { run(GetParam(), put_down, "What does Nirra want to put down?"); }

// Shared by the plain refusal and by the case in which the winter check speaks after it, so the
// wording is kept in one place.
const std::vector<std::string> NOT_HOLDING = {"Nirra cannot put that down because she",
                                              "isn't holding it."};

// Everything ready for the winter but the fire.
void ready_but_fire(Game& g) {
  // Used where a refusal might be followed by the winter check. With the food and wood in place
  // the reminder is about the fire alone, which makes it easy to see whether the check ran.
  g.food_stored = 100;
  g.firewood = 250;
}

// Away from the shelter, things put down lie in the place and are added to its count. At the
// shelter, food turns into winter points instead: 5 for a rabbit, 7 for a fish and 2 for wheat.
// Flowers lie on the ground even there. The message gives the new total and not the points just
// added.
INSTANTIATE_TEST_SUITE_P(
    Rules, PutDown,
    ::testing::Values(
        CommandCase{"BerriesLaidDown",
                    'l',
                    PATHS,
                    [](Game& g) { g.held[OBJ_BERRIES] = 15; },
                    "b",
                    {"O.K. Nirra put down the berries."},
                    [](Game& g) {
                      // One command puts down the whole load of that kind, here all 15, and not a
                      // single berry.
                      EXPECT_EQ(g.held[OBJ_BERRIES], 0);
                      EXPECT_EQ(count_at(g, PATHS, OBJ_BERRIES), 15);
                    }},
        CommandCase{"OneBerry",
                    'l',
                    PATHS,
                    [](Game& g) { g.held[OBJ_BERRIES] = 1; },
                    "berry",
                    {"O.K. Nirra put down the berry."},
                    nullptr},
        CommandCase{"AppleIntoEndlessSource",
                    'l',
                    APPLE_TREES,
                    [](Game& g) { g.held[OBJ_APPLE] = 1; },
                    "apple",
                    {"O.K. Nirra put down the apple."},
                    [](Game& g) {
                      EXPECT_EQ(g.held[OBJ_APPLE], 0);
                      // The apple disappears into the endless source. Adding 1 to the marker would
                      // turn it into some other number, and the place would no longer be endless.
                      EXPECT_EQ(count_at(g, APPLE_TREES, OBJ_APPLE), UNLIMITED);
                    }},
        CommandCase{"LogsAwayFromShelter",
                    'c',
                    CLEARING,
                    [](Game& g) { g.held[OBJ_LOGS] = 3; },
                    "logs",
                    {"O.K. Nirra put down the logs."},
                    [](Game& g) { EXPECT_EQ(count_at(g, CLEARING, OBJ_LOGS), 3); }},
        CommandCase{"FlowersAtShelterLieThere",
                    'l',
                    CLEARING,
                    [](Game& g) { g.held[OBJ_FLOWERS] = 3; },
                    "f",
                    {"O.K. Nirra put down the flowers."},
                    [](Game& g) { EXPECT_EQ(count_at(g, CLEARING, OBJ_FLOWERS), 3); }},
        CommandCase{"Water",
                    'l',
                    FISHING_CREEK,
                    nullptr,
                    "water",
                    {"Nirra cannot put down water."},
                    nullptr},
        CommandCase{"NotHolding", 'l', PATHS, nullptr, "hatchet", NOT_HOLDING, nullptr},
        // Storing at the shelter counts points; nothing lies in the place.
        CommandCase{"StoreRabbits",
                    'l',
                    CLEARING,
                    [](Game& g) {
                      // 30 + 2 * 5 = 40 points of food. The store starts partly filled to show
                      // that the points are added to it and do not replace it.
                      g.held[OBJ_RABBITS] = 2;
                      g.food_stored = 30;
                    },
                    "rabbits",
                    {"Nirra now has 40 points of food for", "the winter."},
                    [](Game& g) {
                      EXPECT_EQ(g.food_stored, 40);
                      // Rabbits count a second time, towards the cape: 2 * 10 = 20. Fish and wheat
                      // have no such check here.
                      EXPECT_EQ(g.cape_points, 20);
                      EXPECT_EQ(g.held[OBJ_RABBITS], 0);
                      // Stored food must not also lie in the Clearing, or it could be picked up
                      // and stored again.
                      EXPECT_EQ(count_at(g, CLEARING, OBJ_RABBITS), 0);
                      // The cape needs 100 points, so 20 must not finish it.
                      EXPECT_EQ(g.cape_finished, 0);
                    }},
        CommandCase{"StoreFishInCave",
                    'c',
                    FOXS_DEN,
                    [](Game& g) {
                      // With shelter 'c' the den refuses her until the fox is tamed, as
                      // FoxNotTamed shows; this value lets the command go on to its question.
                      g.fox_state = 1;
                      // 4 * 7 = 28 points, starting from an empty store.
                      g.held[OBJ_FISH] = 4;
                    },
                    "fish",
                    {"Nirra now has 28 points of food for", "the winter."},
                    [](Game& g) { EXPECT_EQ(count_at(g, FOXS_DEN, OBJ_FISH), 0); }},
        CommandCase{"TenthRabbitFinishesTheCape",
                    'l',
                    CLEARING,
                    [](Game& g) {
                      g.held[OBJ_RABBITS] = 1;
                      // 90 + 10 = 100, which is just enough to finish the cape, while the food
                      // goes from 45 to 50. The cape line has to follow the food lines.
                      g.cape_points = 90;
                      g.food_stored = 45;
                    },
                    "r",
                    {"Nirra now has 50 points of food for", "the winter.",
                     "Nirra has finished making her cape!"},
                    [](Game& g) {
                      EXPECT_EQ(g.cape_points, 100);
                      EXPECT_EQ(g.cape_finished, 1);
                    }},
        CommandCase{"CapeOnlyOnce",
                    'l',
                    CLEARING,
                    [](Game& g) {
                      g.held[OBJ_RABBITS] = 2;
                      // The points go on to 100 + 20 = 120, but cape_finished is already 1, so the
                      // message must not come a second time. A test on the points alone would
                      // announce the cape again.
                      g.cape_points = 100;
                      g.cape_finished = 1;
                    },
                    "r",
                    {"Nirra now has 10 points of food for", "the winter."},
                    [](Game& g) { EXPECT_EQ(g.cape_points, 120); }},
        CommandCase{"FullStorePauses",
                    'l',
                    CLEARING,
                    [](Game& g) {
                      g.held[OBJ_WHEAT] = 3;
                      // 95 + 3 * 2 = 101: the store passes 100 and is not cut back to it. The
                      // pause that follows has no text of its own, so the check reads the clock
                      // and wants more than 120 ticks to have gone by.
                      g.food_stored = 95;
                    },
                    "wh",
                    {"Nirra now has 101 points of food for", "the winter."},
                    [](Game& g) { EXPECT_GT(g.platform.ticks(), 120u); }},
        // The readiness check follows refusals once a word was named, and only then.
        CommandCase{"RefusalThenFireReminder",
                    'l',
                    CLEARING,
                    ready_but_fire,
                    "water",
                    {"Nirra cannot put down water.", "Nirra still needs to light a fire",
                     "for the winter."},
                    nullptr},
        CommandCase{"NotHoldingThenFireReminder",
                    'l',
                    CLEARING,
                    ready_but_fire,
                    "spear",
                    {NOT_HOLDING[0], NOT_HOLDING[1], "Nirra still needs to light a fire",
                     "for the winter."},
                    nullptr},
        CommandCase{"UnknownWordNoCheck",
                    'l',
                    CLEARING,
                    ready_but_fire,
                    "fx",
                    {"Nirra is not programmed to know about", " *fx*"},
                    nullptr},
        CommandCase{"OtherDen",
                    'l',
                    FOXS_DEN,
                    nullptr,
                    nullptr,
                    {"Nirra did not choose this shelter,", "so she has no work here."},
                    nullptr},
        CommandCase{"FoxNotTamed",
                    'c',
                    FOXS_DEN,
                    ready_but_fire,
                    nullptr,
                    {"Nirra has not tamed the fox yet."},
                    nullptr}),
    summer_testing::case_name);

// Refusals and some answers forget the keys typed ahead; the others leave them for
// the next command.
struct TypedAheadCase {
  // Like CommandCase, but it asks what becomes of a key typed too early, and leaves the lines on
  // the screen unchecked.
  const char* name;
  char shelter;
  int16_t place;
  std::function<void(Game&)> prepare;
  // Part of the case here, because one table covers both commands.
  void (*command)(Game&);
  // In "a\nh" the word is a, Enter ends it, and the last h is the early key. Where the command
  // refuses before its question the keys are just "h", since there is no word to read.
  const char* keys;  // all in the ring at once: the word, Enter, then a key typed ahead
  // True when the ring must be empty afterwards, false when the early key must still be waiting.
  bool forgotten;
};

// An overload for this case type, so that failures are shown by name here too.
void PrintTo(const TypedAheadCase& c, std::ostream* os) { *os << c.name; }

class TypedAhead : public ::testing::TestWithParam<TypedAheadCase> {};

// Fills the ring before the command starts, calls the command once and looks at the ring straight
// away. Nothing else may read a key in between, or the early key would be gone for another reason.
TEST_P(TypedAhead, Case) {
  const TypedAheadCase& c = GetParam();
  SummerGame t;
  t.start('1', c.shelter, c.place);
  t.g.thirst = 0;
  if (c.prepare) c.prepare(t.g);
  // The early key has to be there before the command runs: one that arrived after the ring was
  // emptied would survive and hide the difference.
  t.burst(c.keys);
  c.command(t.g);
  // The question uses up the word and Enter, so what can remain is the early key alone. An empty
  // ring therefore means that it was thrown away.
  EXPECT_EQ(t.ring_empty(), c.forgotten);
}

// The outcome does not follow from success or refusal alone: eating keeps the key and carrying
// drops it, while squashed berries keep it and dropped logs do not. The table therefore lists the
// answers one by one, and a change to one message's handling shows up as one failing case.
INSTANTIATE_TEST_SUITE_P(
    Commands, TypedAhead,
    ::testing::Values(
        TypedAheadCase{"Thirsty", 'l', APPLE_TREES, [](Game& g) { g.thirst = 2; }, pick_up, "a\nh",
                       true},
        TypedAheadCase{"NoneHere", 'l', PATHS, nullptr, pick_up, "a\nh", true},
        TypedAheadCase{"Eaten", 'l', APPLE_TREES, nullptr, pick_up, "a\nh", false},
        TypedAheadCase{"Drunk", 'l', MEADOW, [](Game& g) { g.thirst = 1; }, pick_up, "w\nh", false},
        TypedAheadCase{"Carried", 'l', BERRY_PATCH,
                       [](Game& g) {
                         g.summer_food = 40;
                         // One berry held, far below 15, so this is a plain successful carry. It
                         // forgets the key, whereas Eaten, which differs mainly in the summer's
                         // points, keeps it.
                         g.held[OBJ_BERRIES] = 1;
                       },
                       pick_up, "b\nh", true},
        TypedAheadCase{"TooManyToCarry", 'l', BERRY_PATCH,
                       [](Game& g) {
                         g.summer_food = 40;
                         // At the limit, so the berries get squashed. Unlike the successful carry
                         // above, this answer leaves the key waiting.
                         g.held[OBJ_BERRIES] = 15;
                       },
                       pick_up, "b\nh", false},
        TypedAheadCase{"HungryForFlowers", 'l', MEADOW, nullptr, pick_up, "f\nh", false},
        TypedAheadCase{"EnoughFlowers", 'l', MEADOW,
                       [](Game& g) {
                         // Needed to get past the hunger refusal. That one keeps the key too, so
                         // without this line the case would pass while testing the wrong answer.
                         g.summer_food = 40;
                         g.held[OBJ_FLOWERS] = 501;
                       },
                       pick_up, "f\nh", false},
        TypedAheadCase{"EnoughWater", 'l', MEADOW, nullptr, pick_up, "w\nh", false},
        TypedAheadCase{"UnknownWord", 'l', PATHS, nullptr, pick_up, "fx\nh", false},
        TypedAheadCase{"TwoTools", 'l', PATHS,
                       [](Game& g) {
                         // Both hands are full, so the first h, for the hatchet, is refused; the
                         // second h is the early key.
                         g.held[OBJ_SLINGSHOT] = 1;
                         g.held[OBJ_SPEAR] = 1;
                       },
                       pick_up, "h\nh", true},
        TypedAheadCase{"LogsWhileCarryingFood", 'l', PATHS,
                       [](Game& g) { g.held[OBJ_FISH] = 1; }, pick_up, "l\nh", true},
        TypedAheadCase{"FoodWhileCarryingLogs", 'l', APPLE_TREES,
                       [](Game& g) { g.held[OBJ_LOGS] = 1; }, pick_up, "a\nh", true},
        TypedAheadCase{"FifthLog", 'l', PATHS,
                       [](Game& g) {
                         // The fifth log again: she drops the load, and here the key is forgotten,
                         // unlike with the squashed berries.
                         g.held[OBJ_LOGS] = 4;
                         g.places[PATHS].object_count[OBJ_LOGS] = 3;
                       },
                       pick_up, "l\nh", true},
        TypedAheadCase{"OneKindOfFood", 'l', BERRY_PATCH,
                       [](Game& g) {
                         // Past the 40 points, so that the berries would be carried. Below that
                         // they would be eaten whatever kind she holds, and the key would be kept.
                         g.summer_food = 40;
                         g.held[OBJ_APPLE] = 3;
                       },
                       pick_up, "b\nh", true},
        TypedAheadCase{"OtherDen", 'l', FOXS_DEN, nullptr, pick_up, "h", true},
        TypedAheadCase{"WaterNotPutDown", 'l', MEADOW, nullptr, put_down, "w\nh", false},
        TypedAheadCase{"NotHolding", 'l', PATHS, nullptr, put_down, "h\nh", true},
        TypedAheadCase{"LaidDown", 'l', PATHS, [](Game& g) { g.held[OBJ_SPEAR] = 1; }, put_down,
                       "s\nh", false},
        TypedAheadCase{"FoxNotTamed", 'c', FOXS_DEN, nullptr, put_down, "h", true},
        TypedAheadCase{"Stored", 'l', CLEARING, [](Game& g) { g.held[OBJ_WHEAT] = 1; }, put_down,
                       "wh\nh", false},
        // The pause after the store is full forgets them.
        TypedAheadCase{"StoreFull", 'l', CLEARING,
                       [](Game& g) {
                         // The same single handful as in Stored, worth 2 points. The store level
                         // alone decides between the two outcomes.
                         g.held[OBJ_WHEAT] = 1;
                         // 99 + 2 = 101 takes the store past 100 and brings on the pause; in
                         // Stored the total is far below that and the key stays.
                         g.food_stored = 99;
                       },
                       put_down, "wh\nh", true}),
    summer_testing::case_name);

}  // namespace
}  // namespace kessamoor
