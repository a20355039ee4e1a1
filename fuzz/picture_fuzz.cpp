// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite pictures from arbitrary files: loaded into a slot of one of the game's
// capacities (or any other), then drawn at arbitrary places, through arbitrary clip
// rectangles and modes, saved back from the screen and drawn again. Every screen
// and every slot must match the pixel-by-pixel reference after every step; the slot
// is a heap block of exactly its capacity and the screen a heap object of its own,
// so a byte touched beyond either stops the run.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "graphics/draw.h"
#include "graphics/picture.h"
#include "support/reference_draw.h"

namespace kessamoor::fuzz {
namespace {

constexpr std::array<std::size_t, 10> SLOT_CAPACITIES = {800, 700, 600, 500, 460,
                                                         340, 200, 100, 60,  4};

// Mostly near the screen, where the edges are; sometimes anything at all.
int16_t coordinate(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int16_t>(-64, 383)
                          : in.ConsumeIntegral<int16_t>();
}

int16_t draw_mode(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange<int16_t>(0, 2)
                          : in.ConsumeIntegral<int16_t>();
}

ClipRect clip_rect(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return {0, 0, 319, 199};
    case 1:
      return {0, 0, 319, 167};
    default:
      return {coordinate(in), coordinate(in), coordinate(in), coordinate(in)};
  }
}

struct Step {
  int kind = 0;
  std::array<int16_t, 6> v{};
  int16_t mode = 0;
  ClipRect clip{};
};

// The reference walks every pixel the header names, held or not; a header of
// 16383 by 32767 pixels in a slot of 60 bytes would take it minutes. The pixels a
// storage holds lie in its first (size - 4) / row bytes + 1 rows and, in any row,
// before column 4 * (size - 4), so cutting the range there changes nothing.
void reference_draw(Screen& ref, PictureRef p, int sx1, int sy1, int sx2, int sy2, int x, int y,
                    int mode) {
  if (p.size() <= 4) return;  // a header alone holds no pixel
  const int bits = static_cast<int16_t>(p[0] | (p[1] << 8));
  const int row_bytes = std::max(picture_row_bytes(bits), 1);
  const int held = static_cast<int>(p.size()) - 4;
  sy2 = std::min(sy2, held / row_bytes);
  sx2 = std::min(sx2, 4 * held);
  reference::draw_picture_part(ref, p, sx1, sy1, sx2, sy2, x, y, mode);
}

// Likewise for saving: only screen pixels that land on pixels the storage holds
// are walked. Raising a corner by d raises the picture corner by d as well, so
// every pixel still goes where it went.
void reference_save(const Screen& ref, int x1, int y1, int x2, int y2, PictureStore p, int dx,
                    int dy) {
  if (p.size() <= 4) return;
  const int bits = static_cast<int16_t>(p[0] | (p[1] << 8));
  const int row_bytes = std::max(picture_row_bytes(bits), 1);
  const int held = static_cast<int>(p.size()) - 4;
  const int first_x = std::max({x1, 0, x1 - dx});
  const int first_y = std::max({y1, 0, y1 - dy});
  x2 = std::min(x2, first_x + 4 * held);
  y2 = std::min(y2, first_y + held / row_bytes);
  reference::save_rect_into(ref, first_x, first_y, x2, y2, p, dx + first_x - x1, dy + first_y - y1);
}

void check_same(const Screen& s, const Screen& ref, const std::vector<uint8_t>& slot,
                const std::vector<uint8_t>& ref_slot, const char* what) {
  if (s.memory != ref.memory) fail(what);
  check(s.palette == ref.palette && s.intensity == ref.intensity && s.background == ref.background,
        "the palette is never touched by drawing");
  check(s.clip_rect.x_min == ref.clip_rect.x_min && s.clip_rect.y_min == ref.clip_rect.y_min &&
            s.clip_rect.x_max == ref.clip_rect.x_max && s.clip_rect.y_max == ref.clip_rect.y_max,
        "the clip rectangle is never touched by drawing");
  check(slot == ref_slot, "the slot as the reference leaves it");
}

void run(Screen& s, Screen& ref, std::vector<uint8_t>& slot, std::vector<uint8_t>& ref_slot,
         const Step& st) {
  const auto& v = st.v;
  switch (st.kind) {
    case 0:
      draw_picture(s, slot, v[0], v[1], st.mode);
      reference_draw(ref, ref_slot, 0, 0, picture_width(ref_slot) - 1, picture_height(ref_slot) - 1,
                     v[0], v[1], st.mode);
      check_same(s, ref, slot, ref_slot, "draw_picture as the reference");
      break;
    case 1:
      draw_picture_part(s, slot, v[0], v[1], v[2], v[3], v[4], v[5], st.mode);
      reference_draw(ref, ref_slot, v[0], v[1], v[2], v[3], v[4], v[5], st.mode);
      check_same(s, ref, slot, ref_slot, "draw_picture_part as the reference");
      break;
    case 2:
      save_rect(s, v[0], v[1], v[2], v[3], slot);
      set_picture_header(ref_slot, static_cast<int16_t>(2 * (v[2] - v[0] + 1)),
                         static_cast<int16_t>(v[3] - v[1] + 1));
      reference_save(ref, v[0], v[1], v[2], v[3], ref_slot, 0, 0);
      check_same(s, ref, slot, ref_slot, "save_rect as the reference");
      break;
    case 3:
      save_rect_into(s, v[0], v[1], v[2], v[3], slot, v[4], v[5]);
      reference_save(ref, v[0], v[1], v[2], v[3], ref_slot, v[4], v[5]);
      check_same(s, ref, slot, ref_slot, "save_rect_into as the reference");
      break;
    case 4:
      draw_line(s, v[0], v[1], v[2], v[3], st.mode);
      reference::draw_line(ref, v[0], v[1], v[2], v[3], st.mode);
      check_same(s, ref, slot, ref_slot, "draw_line as the reference");
      break;
    default:
      set_clip_rect(s, st.clip.x_min, st.clip.y_min, st.clip.x_max, st.clip.y_max);
      ref.clip_rect = st.clip;
      break;
  }
}

}  // namespace
}  // namespace kessamoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor;
  using namespace kessamoor::fuzz;
  FuzzedDataProvider in(data, size);

  // The parameters come from the end of the input and the file from its start, so
  // a real picture file with a few bytes after it makes a good seed.
  const std::size_t capacity =
      in.ConsumeBool()
          ? SLOT_CAPACITIES[in.ConsumeIntegralInRange<std::size_t>(0, SLOT_CAPACITIES.size() - 1)]
          : in.ConsumeIntegralInRange<std::size_t>(0, 1024);
  const auto old_fill = in.ConsumeIntegral<uint8_t>();
  const ClipRect first_clip = clip_rect(in);
  std::vector<Step> steps(in.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (Step& st : steps) {
    st.kind = in.ConsumeIntegralInRange(0, 5);
    for (auto& c : st.v) c = coordinate(in);
    st.mode = draw_mode(in);
    if (st.kind == 5) st.clip = clip_rect(in);
  }
  const std::vector<uint8_t> bytes = in.ConsumeRemainingBytes<uint8_t>();

  // The slot held something before: a picture of whatever the old bytes say.
  std::vector<uint8_t> slot(capacity, old_fill);
  const std::vector<uint8_t> before = slot;
  const int16_t loaded = load_picture(bytes, slot);

  const bool has_length = bytes.size() >= 7;
  const int length = has_length ? static_cast<int16_t>(bytes[5] | (bytes[6] << 8)) : -1;
  const bool fits = has_length && length >= 0 && static_cast<std::size_t>(length) <= capacity;
  // The header the slot would hold: the body's bytes over the old ones.
  const auto header_byte = [&](std::size_t i) -> int {
    if (i >= capacity) return 0;
    return i < static_cast<std::size_t>(length) && 7 + i < bytes.size() ? bytes[7 + i] : before[i];
  };
  const bool has_size = fits && static_cast<int16_t>(header_byte(0) | header_byte(1) << 8) >= 0 &&
                        static_cast<int16_t>(header_byte(2) | header_byte(3) << 8) >= 0;
  const bool brings_bytes = fits && length > 0 && bytes.size() > 7;
  const bool accepted = fits && (has_size || !brings_bytes);
  check(loaded == (accepted ? 1 : 0),
        "load_picture accepts exactly the lengths that fit, of pictures with a size");
  const std::size_t body =
      accepted ? std::min<std::size_t>(static_cast<std::size_t>(length), bytes.size() - 7) : 0;
  for (std::size_t i = 0; i < capacity; ++i)
    check(slot[i] == (i < body ? bytes[7 + i] : before[i]),
          "the slot holds the body and keeps the rest");

  auto s = std::make_unique<Screen>();
  for (std::size_t i = 0; i < s->memory.size(); ++i)
    s->memory[i] = static_cast<uint8_t>(i * 37 + old_fill);
  s->clip_rect = first_clip;
  auto ref = std::make_unique<Screen>(*s);
  std::vector<uint8_t> ref_slot = slot;
  for (const Step& st : steps) run(*s, *ref, slot, ref_slot, st);
  return 0;
}
