// SPDX-License-Identifier: GPL-3.0-or-later
// Place pictures from arbitrary files: whatever the file holds, the screen memory
// gets its bytes from offset 7 on, as many as there are up to 16384, keeps the
// rest, and nothing beyond the screen memory changes.
#include <memory>

#include "fuzz_support.h"
#include "graphics/draw.h"
#include "graphics/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor;
  using namespace kessamoor::fuzz;
  const DataFile bytes(std::in_place, data, data + size);

  auto s = std::make_unique<Screen>();
  for (std::size_t i = 0; i < s->memory.size(); ++i)
    s->memory[i] = static_cast<uint8_t>(i * 13 + 5);
  set_palette(*s, 1, 1, 9);
  set_clip_rect(*s, 0, 0, 319, 167);
  const auto before = std::make_unique<Screen>(*s);

  check(load_screen_picture(bytes, *s) == 1, "an opened place picture counts as loaded");
  const std::size_t body = size > 7 ? std::min<std::size_t>(size - 7, SCREEN_BYTES) : 0;
  for (std::size_t i = 0; i < SCREEN_BYTES; ++i)
    check(s->memory[i] == (i < body ? data[7 + i] : before->memory[i]),
          "the screen holds the body and keeps the rest");
  check(s->palette == before->palette && s->intensity == before->intensity &&
            s->background == before->background,
        "loading never touches the palette");
  check(s->clip_rect.x_min == 0 && s->clip_rect.y_min == 0 && s->clip_rect.x_max == 319 &&
            s->clip_rect.y_max == 167,
        "loading never touches the clip rectangle");
  return 0;
}
