// SPDX-License-Identifier: GPL-3.0-or-later
// The picture files the build made for the game: each one loadable into its
// slot, and each place drawn where the game expects its trees, water, den and
// shelter spots to be.
#include "world/picture_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "graphics/draw.h"
#include "world/places_table.h"

namespace {

using kessamoor::GameState;
namespace fs = std::filesystem;

std::vector<uint8_t> read_data(const std::string& name) {
  std::ifstream in(fs::path(KESSAMOOR_DATA_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int word(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

TEST(GamePictureFiles, EverySpriteFitsItsSlotWithAnExactHeader) {
  // Every sprite of the game's table, in the slot the game loads it into.
  static GameState state;
  for (const auto& f : kessamoor::SPRITE_FILES) {
    const char* name = f.file;
    const std::size_t slot = kessamoor::slot_of(state, f).size();
    EXPECT_EQ(slot, kessamoor::slot_capacity(f.slot)) << name;
    auto b = read_data(name);
    ASSERT_GE(b.size(), 11u) << name << " is missing or short";
    EXPECT_EQ(b[0], 0xFD) << name;
    int length = b[5] | b[6] << 8;
    EXPECT_EQ(static_cast<size_t>(length), b.size() - 7) << name;
    int width_bits = word(b, 7), height = word(b, 9);
    EXPECT_GT(width_bits, 0) << name;
    EXPECT_GT(height, 0) << name;
    EXPECT_EQ(length, 4 + height * ((width_bits + 7) / 8)) << name;
    EXPECT_LE(static_cast<size_t>(length), slot) << name;
  }
}

TEST(GamePictureFiles, EveryPlaceIsAWholeScreen) {
  for (const auto& place : kessamoor::PLACE_TABLE) {
    const char* name = place.picture_file;
    auto b = read_data(name);
    ASSERT_EQ(b.size(), 7u + kessamoor::SCREEN_BYTES) << name;
    EXPECT_EQ(b[0], 0xFD) << name;
    EXPECT_EQ(b[5] | b[6] << 8, kessamoor::SCREEN_BYTES) << name;
  }
}

TEST(GamePictureFiles, TheFigureFramesShareOneSize) {
  auto first = read_data("NL1.PIC");
  for (const char* name : {"NL2.PIC", "NL3.PIC", "NR1.PIC", "NR2.PIC", "NR3.PIC"}) {
    auto b = read_data(name);
    EXPECT_EQ(word(b, 7), word(first, 7)) << name;
    EXPECT_EQ(word(b, 9), word(first, 9)) << name;
  }
}

// A place picture as the game shows it, read through the screen's own layout.
class Place {
 public:
  explicit Place(const char* name) : bytes_(read_data(name)) {}
  int at(int x, int y) const {
    if (bytes_.size() < 7u + kessamoor::SCREEN_BYTES) return -1;
    uint8_t b = bytes_[7 + static_cast<size_t>(kessamoor::pixel_offset(x, y))];
    return (b >> (6 - 2 * (x & 3))) & 3;
  }
  // Pixels of a colour other than 0 in the rectangle, corners included.
  int drawn_in(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) != 0;
    return n;
  }
  int area(int x1, int y1, int x2, int y2) const { return (x2 - x1 + 1) * (y2 - y1 + 1); }

 private:
  std::vector<uint8_t> bytes_;
};

std::pair<int, int> picture_size(const char* name) {
  auto b = read_data(name);
  if (b.size() < 11) return {0, 0};
  return {word(b, 7) >> 1, word(b, 9)};
}

// The spots where the shelter's things stand must be bare ground, so that the
// lean-to, the fire, the woodpile and the cape show as drawn.
TEST(PlacePictures, ShelterSpotsAreOpenGround) {
  struct Spot {
    const char* what;
    const char* picture;  // nullptr: the lean-to's logs
    int x, y;
  };
  const std::vector<Spot> spots{{"fire", "FIRE2.PIC", 60, 110},
                                {"woodpile", "LGLOGS.PIC", 200, 120},
                                {"cape", "CAPE.PIC", 60, 60}};
  for (const char* name : {"CLEARING.BPK", "FDEN.BPK"}) {
    Place p(name);
    for (const auto& s : spots) {
      auto [w, h] = picture_size(s.picture);
      EXPECT_EQ(p.drawn_in(s.x, s.y, s.x + w - 1, s.y + h - 1), 0) << name << ": " << s.what;
    }
  }
  Place clearing("CLEARING.BPK");
  EXPECT_EQ(clearing.drawn_in(120, 67, 202, 107), 0) << "the lean-to's logs";
}

// The chop test says Nirra is at a tree when the top of her figure is above
// row 60, when 5x + 3y <= 360, or when 5x - 3y >= 1025: there must be tree
// beside her at such spots, and none where she builds.
TEST(PlacePictures, TheClearingsTreesStandWhereNirraCanChop) {
  Place p("CLEARING.BPK");
  // Named, not bound, so that the lambda below may capture them.
  const int fw = picture_size("NL1.PIC").first, fh = picture_size("NL1.PIC").second;
  auto trees_near = [&](int x, int y) {
    return p.drawn_in(std::max(0, x - 8), std::max(0, y - 24), std::min(319, x + fw + 8),
                      std::min(167, y + fh));
  };
  const std::vector<std::pair<int, int>> at_a_tree{
      {20, 58},  {100, 58},  {200, 58},  {280, 58},    // along the top
      {36, 60},  {24, 80},   {12, 100},                // the wedge at the top left
      {241, 60}, {265, 100}, {277, 120}, {289, 140}};  // down the right side
  for (auto [x, y] : at_a_tree)
    EXPECT_GT(trees_near(x, y), 150) << "no tree near (" << x << ", " << y << ")";
  EXPECT_LT(trees_near(150, 100), 60) << "trees at the entry";
}

// The fox sits in its den's dark mouth at (160, 80), under the rock.
TEST(PlacePictures, TheDensMouthIsAroundTheFox) {
  Place p("FDEN.BPK");
  auto [w, h] = picture_size("FOX.PIC");
  int left = 160 - w / 2, top = 80 - h / 2;
  EXPECT_LT(p.drawn_in(left, top, left + w - 1, top + h - 1), w * h / 20) << "the mouth is dark";
  EXPECT_GT(p.drawn_in(left, 0, left + w - 1, top - 8), w * (top - 8) / 2) << "rock above";
  EXPECT_GT(p.drawn_in(left - 30, top, left - 10, top + h / 2), 0) << "rock beside";
}

// Nirra is drawn by OR-ing her colours into the picture, so anything under her
// shows through her: where she enters every place, and a step further each way,
// the ground must be bare.
TEST(PlacePictures, NirraEntersOnBareGround) {
  auto [w, h] = picture_size("NL1.PIC");
  constexpr int ACROSS = 4, UP = 2;  // one walking step
  for (const kessamoor::PlaceRow& row : kessamoor::PLACE_TABLE) {
    Place p(row.picture_file);
    const int x1 = row.entry_x - ACROSS, y1 = row.entry_y - UP;
    const int x2 = row.entry_x + w - 1 + ACROSS, y2 = std::min(167, row.entry_y + h - 1 + UP);
    EXPECT_EQ(p.drawn_in(x1, y1, x2, y2), 0)
        << row.name << ": scenery at (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
  }
}

// Rabbits and fish run from the left edge at row 135 up to the right, one row
// up every step of 4 pixels to x 160, then two and three: their way must be
// clear for them to show, and in the Fishing Creek it is the water.
TEST(PlacePictures, TheTargetsRunOverOpenGroundOrWater) {
  for (auto [name, target] : {std::pair{"RFIELD.BPK", "RABBIT.PIC"}, {"FCREEK.BPK", "FISH.PIC"}}) {
    Place p(name);
    auto [w, h] = picture_size(target);
    int covered = 0, total = 0;
    for (int x = 0, base = 135; x <= 340; x += 4) {
      if (x > 0 && x + w < 320 && base >= 0) {
        int y2 = std::min(167, base + h - 1);
        covered += p.drawn_in(x, base, x + w - 1, y2);
        total += p.area(x, base, x + w - 1, y2);
      }
      base -= x < 160 ? 1 : (x % 16 != 0 ? 2 : 3);
    }
    EXPECT_LT(covered, total / 20) << name;
  }
}

}  // namespace
