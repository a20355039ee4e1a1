// SPDX-License-Identifier: GPL-3.0-or-later
// The dangerous animals as data: what each is called, where it lives at level 1,
// its call and whether Nirra can shoot it. A new animal is a row here, a picture
// and one more in DANGEROUS_ANIMALS.
#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"
#include "sound/sound.h"
#include "text/catalogue.h"

namespace kessamoor {

struct AnimalRow {
  const char* name;
  const char* picture_file;
  int16_t home;      // the place it comes to at level 1
  const Tune* call;  // as it comes, and again every CALL_SPACING_TICKS
  bool can_be_shot;
  // What is said when Nirra gets away from it, hits it, or it gets her.
  const char* escaped;
  const char* hit;
  const char* got_her;
};

// By kind, which is also the slot of its picture.
constexpr std::array<AnimalRow, DANGEROUS_ANIMALS> ANIMAL_TABLE{{
    {"rattlesnake", "SNAKE.PIC", WHEAT_FIELD, &rattle_tune, true,
     N_("Wow! Nirra just barely got away\nfrom the rattlesnake!"), N_("Nirra hit the rattlesnake."),
     N_("The rattlesnake got Nirra.")},
    {"coyote", "COYOTE.PIC", RABBIT_FIELD, &howl_tune, false,
     N_("Wow! Nirra just barely got away\nfrom the coyote!"), N_("Nirra hit the coyote."),
     N_("The coyote got Nirra.")},
    // It comes without a sound.
    {"mountain lion", "MTLION.PIC", MEADOW, &silent_tune, false,
     N_("Wow! Nirra just barely got away\nfrom the mountain lion!"),
     N_("Nirra hit the mountain lion."), N_("The mountain lion got Nirra.")},
}};
static_assert(ANIMAL_TABLE.back().name != nullptr, "every dangerous animal needs its row here");

constexpr const char* FOX_PICTURE_FILE = "FOX.PIC";

}  // namespace kessamoor
