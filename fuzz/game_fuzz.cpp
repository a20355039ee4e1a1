// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games from arbitrary bytes: the first two choose the level and the shelter,
// then every two bytes are a command and what goes with it (a walk and its length,
// a typed word, an answer, a wait, a burst of keys). The game is played headless on
// the game's own pictures with its state and Nirra's save-under checked after every
// command, as the soak does, so coverage leads the fuzzer into corners of the
// summer that random keys seldom reach.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_script.h"
#include "reliability/soak.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int level = 1 + data[0] % 3;
  const bool cave = (data[1] & 1) != 0;
  std::string script = kessamoor::fuzz::opening(level, cave);
  for (std::size_t i = 2; i + 1 < size; i += 2)
    kessamoor::fuzz::command(script, data[i], data[i + 1]);
  const kessamoor::soak::Outcome o = kessamoor::soak::play_and_check(script, KESSAMOOR_DATA_DIR);
  if (!o.ok) {
    std::fprintf(stderr, "after the key of script line %d: %s\nthe figure %s\nthe script:\n%s",
                 o.script_line, o.failure.c_str(), o.figure.c_str(), script.c_str());
    std::abort();
  }
  return 0;
}
