// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the quick move is made of: sliding a picture's columns and rows, and
// combining the figure with its background.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/figure.h"
#include "support/reference_draw.h"

namespace kessamoor {
namespace {

// Builds a picture as a four-byte header followed by data. The width is given in bits, two to a
// pixel, and nothing checks that data fills the promised rows, so a test can make a picture that
// is cut short.
std::vector<uint8_t> with_header(int16_t bits, int16_t rows, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> p(4);
  set_picture_header(p, bits, rows);
  for (const uint8_t b : data) p.push_back(b);
  return p;
}

TEST(ShiftPicture, ColumnsMoveByWholeBytesAndTheVacatedOnesKeepTheirValues) {
  // Four pixels make one byte, so a shift of 4 turns the row 1 2 3 into 1 1 2: the first byte has
  // no source and stays. A shift of the full 12 pixels or more, either way, leaves the picture
  // unchanged.
  struct {
    int16_t n;
    std::vector<uint8_t> after;
  } cases[] = {
      {4, {1, 1, 2, 4, 4, 5}}, {-4, {2, 3, 3, 5, 6, 6}}, {8, {1, 2, 1, 4, 5, 4}},
      {0, {1, 2, 3, 4, 5, 6}}, {12, {1, 2, 3, 4, 5, 6}}, {-12, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    auto p = with_header(24, 2, {1, 2, 3, 4, 5, 6});  // 12 pixels, 3 bytes a row
    shift_picture_columns(p, c.n);
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 4, p.end()), c.after) << c.n;
  }
}

TEST(ShiftPicture, ColumnsMoveByAnyNumberOfPixels) {
  auto p = reference::picture_from_rows({"01231230"});
  shift_picture_columns(p, 2);
  EXPECT_EQ(p, reference::picture_from_rows({"01012312"}));
  // Works on the row already shifted, 01012312: pixels 3 to 7 move to the front and the last three
  // keep 312.
  shift_picture_columns(p, -3);
  EXPECT_EQ(p, reference::picture_from_rows({"12312312"}));
}

TEST(ShiftPicture, RowsMoveAndTheVacatedOnesKeepTheirValues) {
  struct {
    int16_t n;
    std::vector<uint8_t> after;
  } cases[] = {
      {1, {1, 2, 1, 2, 3, 4}}, {-1, {3, 4, 5, 6, 5, 6}}, {2, {1, 2, 3, 4, 1, 2}},
      {0, {1, 2, 3, 4, 5, 6}}, {3, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    auto p = with_header(16, 3, {1, 2, 3, 4, 5, 6});  // 8 pixels, 2 bytes a row
    shift_picture_rows(p, c.n);
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 4, p.end()), c.after) << c.n;
  }
}

TEST(ShiftPicture, AHeaderPromisingMoreThanTheSlotHoldsStaysInside) {
  // 5 rows of 2 bytes promised, 3 bytes held; a guard byte after the slot.
  std::vector<uint8_t> storage = with_header(16, 5, {1, 2, 3, 0xEE});
  // The slot ends one byte before the 0xEE, so a shift that trusted the header's five rows would
  // overwrite it.
  const std::span<uint8_t> slot(storage.data(), storage.size() - 1);
  shift_picture_rows(slot, 1);
  shift_picture_rows(slot, -1);
  shift_picture_columns(slot, 4);
  shift_picture_columns(slot, -6);
  EXPECT_EQ(storage.back(), 0xEE);
}

TEST(ComposeOr, TheResultIsTheSpriteOverItsBackground) {
  const auto sprite = with_header(16, 2, {0x10, 0x03, 0x00, 0xC0});
  const auto back = with_header(16, 2, {0x21, 0x00, 0xFF, 0x0C});
  // The filler shows which bytes are written: header and four data bytes change, the last two stay
  // 0x77.
  std::vector<uint8_t> result(10, 0x77);
  compose_or(sprite, back, result);
  // Bytes are combined by OR, for example 0x10 with 0x21 gives 0x31.
  EXPECT_EQ(result, with_header(16, 2, {0x31, 0x03, 0xFF, 0xCC, 0x77, 0x77}));
}

}  // namespace
}  // namespace kessamoor
