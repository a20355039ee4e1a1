// SPDX-License-Identifier: GPL-3.0-or-later
// Loading .PIC sprites into their slots and .BPK places into the screen memory,
// from good files, bad ones and none.
#include "graphics/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/state.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

// A file: the 7-byte header with the given length field, then the body.
std::vector<uint8_t> pic_file(int16_t length, const std::vector<uint8_t>& body) {
  const auto l = static_cast<uint16_t>(length);
  std::vector<uint8_t> f = {
      0xFD, 0x00, 0xB8, 0x00, 0x00, static_cast<uint8_t>(l & 0xFF), static_cast<uint8_t>(l >> 8)};
  for (const uint8_t b : body) f.push_back(b);
  return f;
}

std::vector<uint8_t> counting(int n, int from = 1) {
  std::vector<uint8_t> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), static_cast<uint8_t>(from));
  return v;
}

TEST(PictureFiles, LoadsABodyThatFitsAndRefusesTheRest) {
  constexpr std::size_t CAPACITY = 60;
  struct {
    const char* what;
    std::vector<uint8_t> file;
    int16_t result;
    std::size_t loaded;  // bytes of the slot that now hold the file's body
  } cases[] = {
      {"length equal to the capacity", pic_file(60, counting(60)), 1, 60},
      {"one byte more", pic_file(61, counting(61)), 0, 0},
      {"a negative length", pic_file(-4, counting(8)), 0, 0},
      {"length 0", pic_file(0, counting(8)), 1, 0},
      {"a short file fills only the start", pic_file(40, counting(10)), 1, 10},
      {"a body longer than its length", pic_file(6, counting(20)), 1, 6},
      {"a header cut off inside the length", {0xFD, 0, 0, 0, 0, 6}, 0, 0},
      {"a header cut off before the length", {0xFD, 0, 0}, 0, 0},
      {"an empty file", {}, 0, 0},
      // A picture of no shape is refused: a negative width or height.
      {"a negative width", pic_file(8, {0xFE, 0xFF, 2, 0, 1, 2, 3, 4}), 0, 0},
      {"a negative height", pic_file(8, {16, 0, 0xFD, 0xFF, 1, 2, 3, 4}), 0, 0},
      {"a width of 0", pic_file(8, {0, 0, 2, 0, 1, 2, 3, 4}), 1, 8},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, CAPACITY> slot;
    slot.fill(0xEE);
    EXPECT_EQ(load_picture(c.file, slot), c.result) << c.what;
    for (std::size_t i = 0; i < CAPACITY; ++i)
      ASSERT_EQ(slot[i], i < c.loaded ? c.file[7 + i] : 0xEE) << c.what << " byte " << i;
  }
}

TEST(PictureFiles, NoFileLeavesTheSlotAndTheScreenAsTheyWere) {
  std::array<uint8_t, 20> slot;
  slot.fill(0xEE);
  const auto before = slot;
  EXPECT_EQ(load_picture(std::nullopt, slot), 0);
  EXPECT_EQ(slot, before);

  Screen s;
  clear_screen(s, 2);
  const Screen cleared = s;
  EXPECT_EQ(load_screen_picture(std::nullopt, s), 0);
  EXPECT_EQ(s.memory, cleared.memory);
}

TEST(PictureFiles, APlacePictureFillsTheScreenMemoryAsFarAsItGoes) {
  struct {
    const char* what;
    int body;    // bytes after the header
    int filled;  // screen bytes that now hold the body
  } cases[] = {
      {"the whole screen", SCREEN_BYTES, SCREEN_BYTES},
      {"only the even rows", 8192, 8192},
      {"bytes beyond the screen are ignored", SCREEN_BYTES + 500, SCREEN_BYTES},
      {"no body at all", 0, 0},
  };
  for (const auto& c : cases) {
    // The length field is never read: make it say something else.
    Screen s;
    EXPECT_EQ(load_screen_picture(pic_file(12, counting(c.body, 3)), s), 1) << c.what;
    for (int i = 0; i < SCREEN_BYTES; ++i)
      ASSERT_EQ(s.memory[i], i < c.filled ? static_cast<uint8_t>(3 + i) : 0) << c.what << " " << i;
  }
  // A file too short even for the header still counts as opened.
  Screen s;
  EXPECT_EQ(load_screen_picture(std::vector<uint8_t>{1, 2, 3}, s), 1);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.end(), 0), SCREEN_BYTES);
}

TEST(PictureFiles, ReloadingWithAFileMissingKeepsTheOldPicture) {
  GameState g;
  ASSERT_EQ(load_picture(pic_file(8, {16, 0, 2, 0, 1, 2, 3, 4}), g.figure_frames[0]), 1);
  ASSERT_EQ(load_picture(pic_file(6, {8, 0, 1, 0, 9, 9}), g.figure_frames[5]), 1);
  EXPECT_EQ(load_picture(std::nullopt, g.figure_frames[0]), 0);
  EXPECT_EQ(picture_width(g.figure_frames[0]), 8);
  EXPECT_EQ(picture_height(g.figure_frames[0]), 2);
  EXPECT_EQ(g.figure_frames[0][7], 4);
}

TEST(FigureFrames, TheLargestSizeIsMeasuredOverAllSixFrames) {
  GameState g;
  set_picture_header(g.figure_frames[1], 2 * 14, 30);
  set_picture_header(g.figure_frames[4], 2 * 16, 28);
  measure_figure_frames(g);
  EXPECT_EQ(g.figure_max_w, 16);
  EXPECT_EQ(g.figure_max_h, 30);
  // Six empty frames measure 0, never the starting -1.
  GameState empty;
  measure_figure_frames(empty);
  EXPECT_EQ(empty.figure_max_w, 0);
  EXPECT_EQ(empty.figure_max_h, 0);
}

TEST(PictureHeader, WidthIsHalfTheBitsAndRowsStartOnBytes) {
  const std::vector<uint8_t> p = {13, 0, 5, 0};
  EXPECT_EQ(picture_width(p), 6);
  EXPECT_EQ(picture_height(p), 5);
  EXPECT_EQ(picture_row_bytes(12), 2);
  EXPECT_EQ(picture_row_bytes(16), 2);
  EXPECT_EQ(picture_row_bytes(18), 3);
  const std::vector<uint8_t> negative = {0xF6, 0xFF, 1, 0};  // -10 bits
  EXPECT_EQ(picture_width(negative), -5);
  EXPECT_EQ(picture_width(std::vector<uint8_t>{}), 0);
}

}  // namespace
}  // namespace kessamoor
