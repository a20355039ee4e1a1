// SPDX-License-Identifier: GPL-3.0-or-later
// A platform a person plays on (the window, the page), which a kept game can go on
// in once its keys have been played again.
#pragma once

#include <cstdint>

#include "core/platform.h"

namespace kessamoor {

class LivePlatform : public Platform {
 public:
  // The game's clock has reached tick, played again unseen: it goes on from there.
  virtual void go_on_from(uint32_t tick) = 0;
};

}  // namespace kessamoor
