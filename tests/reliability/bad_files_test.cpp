// SPDX-License-Identifier: GPL-3.0-or-later
// Bad picture files on the player's disk, one at a time, under a whole game: the
// game plays its script to the end, and the slot or the screen holds what the
// loaders promise: nothing of a file they refuse, as much as a short file holds,
// and never a pixel from beyond the slot, whatever a picture's header says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "graphics/draw.h"
#include "reliability/played_game.h"
#include "support/system_lacks.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using testing::PictureCopy;
using testing::play_game;

constexpr uint32_t MAX_TICKS = 200'000;

// Level 1 with the lean-to, then right across the Paths until Nirra has found the
// slingshot at (220, 100) and stands beside it.
constexpr std::string_view FIND_THE_SLINGSHOT =
    "space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\nkeys kkkkkkkkkkkkkkkk\n";

// The 7-byte header with the given length field, then the body.
std::vector<uint8_t> pic_file(int16_t length, std::vector<uint8_t> body) {
  const auto l = static_cast<uint16_t>(length);
  // The body after a header written in place: inserting into a vector of the
  // header's size makes GCC's optimiser warn of a copy past its end.
  std::vector<uint8_t> f(7 + body.size());
  const uint8_t header[7] = {
      0xFD, 0x00, 0xB8, 0x00, 0x00, static_cast<uint8_t>(l & 0xFF), static_cast<uint8_t>(l >> 8)};
  std::copy(std::begin(header), std::end(header), f.begin());
  std::copy(body.begin(), body.end(), f.begin() + 7);
  return f;
}

// A picture body: its header, then `bytes` bytes counting up from 1.
std::vector<uint8_t> picture(int16_t width_px, int16_t height, int bytes) {
  const auto w = static_cast<uint16_t>(2 * width_px);
  const auto h = static_cast<uint16_t>(height);
  std::vector<uint8_t> p = {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8),
                            static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>(h >> 8)};
  for (int i = 0; i < bytes; ++i) p.push_back(static_cast<uint8_t>(1 + i));
  return p;
}

void write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::remove_all(p);
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The ways a file can be there and yet not be one the game can open.
using Spoil = std::function<void(const fs::path&)>;
const Spoil MISSING = [](const fs::path& p) { fs::remove(p); };
const Spoil A_DIRECTORY = [](const fs::path& p) {
  fs::remove(p);
  fs::create_directory(p);
};
// No permission to read it; for a user whom permissions do not stop (root), a link
// that leads only to itself. Windows has neither to give (its read-only mark still
// lets a file be read): there the file is simply not there, as the game sees it.
const Spoil UNREADABLE = [](const fs::path& p) {
  fs::permissions(p, fs::perms::none);
  if (std::ifstream(p).is_open()) {
    fs::permissions(p, fs::perms::all);
    fs::remove(p);
    if (testing::HAS_SYMLINKS) fs::create_symlink(p.filename(), p);
  }
};
Spoil contents(std::vector<uint8_t> bytes) {
  return [bytes](const fs::path& p) { write(p, bytes); };
}

TEST(BadSpritePictures, EachIsLoadedAsFarAsItMayBeAndTheGamePlaysOn) {
  constexpr std::size_t SLOT = 200;  // the tools' slots
  const std::vector<uint8_t> fits = picture(8, 4, 196);
  struct {
    const char* what;
    Spoil spoil;
    std::vector<uint8_t> slot_starts;  // the slot's bytes after setup; the rest stay 0
  } cases[] = {
      {"a missing file", MISSING, {}},
      {"a directory in its place", A_DIRECTORY, {}},
      {"an unreadable file", UNREADABLE, {}},
      {"a negative length", contents(pic_file(-2, fits)), {}},
      {"a length over the slot's capacity", contents(pic_file(201, picture(8, 4, 197))), {}},
      {"a zero-length body", contents(pic_file(0, fits)), {}},
      {"a header cut short in its length", contents({0xFD, 0x00, 0xB8, 0x00, 0x00, 0x10}), {}},
      {"a header cut short before its length", contents({0xFD, 0x00}), {}},
      {"a length of exactly the capacity", contents(pic_file(200, fits)), fits},
      {"a body shorter than its length", contents(pic_file(200, picture(8, 4, 20))),
       picture(8, 4, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureCopy data;
    c.spoil(data / "SLINGS.PIC");
    const auto run = play_game(FIND_THE_SLINGSHOT, data.path(), MAX_TICKS);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.said("Nirra found the slingshot."));
    const auto& slot = tool_picture(*run.game, OBJ_SLINGSHOT);
    std::vector<uint8_t> expected = c.slot_starts;
    expected.resize(SLOT, 0);
    EXPECT_TRUE(std::equal(slot.begin(), slot.end(), expected.begin()));
  }
}

// A slingshot 320 pixels wide and 200 high in a file of 60 bytes: the 200-byte slot
// holds two of its rows and a part of the third, the first 56 bytes of them colour
// 3 and the rest 0 (drawn over the place, 0 changes nothing). Only row 100 may
// change, and only from x 220 to the screen's edge.
TEST(BadSpritePictures, AHeaderPromisingMoreThanTheSlotDrawsOnlyWhatTheSlotHolds) {
  std::vector<uint8_t> body = picture(320, 200, 0);
  body.resize(60, 0xFF);  // row 0: 56 bytes of colour 3; the slot's other bytes stay 0
  PictureCopy promising, missing;
  write(promising / "SLINGS.PIC", pic_file(60, body));
  fs::remove(missing / "SLINGS.PIC");
  const auto run = play_game(FIND_THE_SLINGSHOT, promising.path(), MAX_TICKS);
  const auto without = play_game(FIND_THE_SLINGSHOT, missing.path(), MAX_TICKS);
  ASSERT_EQ(run.status, 0);
  ASSERT_TRUE(run.said("Nirra found the slingshot."));
  EXPECT_EQ(run.transcript, without.transcript);

  int drawn = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool differs =
          get_pixel(run.game->screen, x, y) != get_pixel(without.game->screen, x, y);
      if (!differs) continue;
      ++drawn;
      ASSERT_TRUE(y == 100 && x >= 220) << "a pixel from beyond the slot at " << x << "," << y;
    }
  EXPECT_GT(drawn, 0) << "the part the slot holds is drawn";
}

// All six figure frames 16383 by 32767 pixels in 700 bytes each: Nirra's box
// covers the whole picture area and more, and the game still plays on.
TEST(BadSpritePictures, FigureFramesPromisingTooMuchLeaveTheGamePlaying) {
  PictureCopy data;
  std::vector<uint8_t> body = picture(16383, 32767, 0);
  body.resize(700, 0xAA);
  for (const char* f : {"NL1.PIC", "NL2.PIC", "NL3.PIC", "NR1.PIC", "NR2.PIC", "NR3.PIC"})
    write(data / f, pic_file(700, body));
  std::string script(FIND_THE_SLINGSHOT);
  script += "keys jjjjjjjjjjiiiiiiiiiimmmmmmmmmm\nkeys l\nkeys h\n";
  const auto run = play_game(script, data.path(), MAX_TICKS);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.game->figure_max_w, 16383);
  EXPECT_EQ(run.game->figure_max_h, 32767);
  EXPECT_TRUE(run.said("Nirra is going to the Paths."));
}

// Frames facing left not of the size of the others: a header of negative width or
// height (refused, so the slot stays empty), a narrow one, a short one. Left out of
// the Paths and on along the Wheat Field, which leads nowhere to the left, then up
// into the Rabbit Field and on to its top, which leads nowhere either: Nirra goes
// only where a way leads, and the game plays on.
TEST(BadSpritePictures, AFigureFrameOfAnotherSizeLeadsNowhereNew) {
  const std::vector<const char*> first = {"NL1.PIC"};
  const std::vector<const char*> all = {"NL1.PIC", "NL2.PIC", "NL3.PIC"};
  const struct {
    const char* what;
    std::vector<const char*> frames;
    std::vector<uint8_t> body;
  } cases[] = {
      {"a width of -11566", first, picture(-11566, 38, 418)},
      {"2 pixels wide", first, picture(2, 38, 418)},
      {"a height of -3", all, picture(22, -3, 418)},
      {"a height of -20", all, picture(22, -20, 418)},
      {"1 row high", all, picture(22, 1, 418)},
  };
  std::string script(FIND_THE_SLINGSHOT);
  script += "keys " + std::string(60, 'j') + "\nkeys " + std::string(100, 'i') + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureCopy data;
    for (const char* f : c.frames) write(data / f, pic_file(422, c.body));
    const auto run = play_game(script, data.path(), MAX_TICKS);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.said("is going to the Rabbit Field."));
    EXPECT_EQ(run.game->current_place, 0);
  }
}

TEST(BadPlacePictures, EachFillsTheScreenAsFarAsItGoes) {
  constexpr int BODY = 16384;
  std::vector<uint8_t> counting(BODY + 100);
  std::iota(counting.begin(), counting.end(), uint8_t{7});
  auto place_file = [&](int body) {
    std::vector<uint8_t> f = pic_file(0x4000, {});
    f.insert(f.end(), counting.begin(), counting.begin() + body);
    return f;
  };
  struct {
    const char* what;
    Spoil spoil;
    int filled;  // screen bytes that hold the file's body; the rest stay colour 0
  } cases[] = {
      {"a missing file", MISSING, 0},
      {"a directory in its place", A_DIRECTORY, 0},
      {"an unreadable file", UNREADABLE, 0},
      {"a header cut short", contents({0xFD, 0x00, 0xB8}), 0},
      {"a header and nothing more", contents(place_file(0)), 0},
      {"shorter than 16391 bytes: the even rows only", contents(place_file(8192)), 8192},
      {"16391 bytes", contents(place_file(BODY)), BODY},
      {"longer than 16391 bytes", contents(place_file(BODY + 100)), BODY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureCopy data;
    c.spoil(data / "PATHS.BPK");
    // Into the Paths, where Nirra stands at (150, 102) with the text below her.
    const auto run =
        play_game("space\nspace\nspace\nkeys n\nkeys y\nkeys 1\nkeys l\n", data.path(), MAX_TICKS);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.said("Nirra is going to the Paths."));
    // Rows 0..95 are the place's picture alone.
    for (int y = 0; y < 96; ++y)
      for (int b = 0; b < ROW_BYTES; ++b) {
        const int at = pixel_offset(4 * b, y);
        const uint8_t want = at < c.filled ? counting[static_cast<std::size_t>(at)] : 0;
        ASSERT_EQ(run.game->screen.memory[static_cast<std::size_t>(at)], want)
            << "byte " << at << " of row " << y;
      }
  }
}

}  // namespace
}  // namespace kessamoor
