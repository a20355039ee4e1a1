// SPDX-License-Identifier: GPL-3.0-or-later
// Walking where the place says a tool lies hidden but the game holds no tool id for
// it (a state only a test or a fault can make): nothing is found, and no picture
// slot but the three tools' is ever read. The sanitizer build sees any read beyond.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/fake_platform.h"
#include "survival/survival.h"
#include "world/places.h"

namespace kessamoor {
namespace {

TEST(HiddenTool, AnIdThatIsNoToolFindsNothing) {
  for (const int16_t id : std::initializer_list<int16_t>{OBJ_NONE, OBJ_BERRIES, OBJ_LOGS,
                                                         OBJ_FLOWERS, OBJ_MIRROR, 12}) {
    testing::FakePlatform p;
    auto g = std::make_unique<Game>(p);
    std::vector<std::string> lines;
    g->transcript = [&lines](std::string_view l) { lines.emplace_back(l); };
    g->current_place = PATHS;
    g->places[PATHS].exits = {-1, -1, -1, -1};
    g->places[PATHS].tool_id = OBJ_SLINGSHOT;
    g->here_tool_id = id;
    g->here_tool_x = 150;
    g->here_tool_y = 100;
    g->figure_x = 150;
    g->figure_y = 100;
    g->target_kind = -1;
    EXPECT_EQ(walk_step(*g, 'k'), -1) << id;
    for (const auto& l : lines) EXPECT_EQ(l.find("found"), std::string::npos) << id << ": " << l;
    EXPECT_EQ(g->places[PATHS].tool_id, OBJ_SLINGSHOT) << id;
  }
}

}  // namespace
}  // namespace kessamoor
