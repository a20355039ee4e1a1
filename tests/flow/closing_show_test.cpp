// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game.h"
#include "flow/winter.h"
#include "sound/sound.h"
#include "support/fake_platform.h"
#include "support/png_reader.h"

namespace kessamoor {
namespace {

// A fake platform that keeps the screen of every frame, with the speaker changes and
// the clock at that moment.
class FilmingPlatform : public testing::FakePlatform {
 public:
  struct Shot {
    Screen screen;
    size_t speaker_changes;
    uint32_t tick;
  };
  void frame() override {
    FakePlatform::frame();
    shots.push_back({*screen, speaker_log.size(), clock});
  }
  std::vector<Shot> shots;
};

// The show's flights: the butterflies' origins in flying order.
using Flight = std::vector<std::pair<int, int>>;
const std::array<Flight, 4> FLIGHTS = {Flight{{16, 7},
                                              {44, 37},
                                              {58, 77},
                                              {67, 117},
                                              {87, 147},
                                              {141, 157},
                                              {181, 137},
                                              {193, 107},
                                              {204, 72},
                                              {216, 37},
                                              {263, 18}},
                                       Flight{{263, 97},
                                              {244, 122},
                                              {227, 147},
                                              {193, 157},
                                              {170, 132},
                                              {159, 102},
                                              {147, 67},
                                              {119, 42},
                                              {79, 22},
                                              {44, 32},
                                              {0, 62}},
                                       Flight{{56, 0},
                                              {39, 37},
                                              {27, 72},
                                              {56, 97},
                                              {96, 117},
                                              {124, 147},
                                              {170, 157},
                                              {221, 152},
                                              {263, 132},
                                              {256, 97},
                                              {221, 67},
                                              {193, 32},
                                              {199, 0}},
                                       Flight{{263, 12},
                                              {256, 52},
                                              {263, 82},
                                              {263, 122},
                                              {239, 152},
                                              {181, 142},
                                              {136, 152},
                                              {80, 157},
                                              {44, 142},
                                              {33, 102},
                                              {21, 67},
                                              {33, 32},
                                              {90, 22},
                                              {138, 37},
                                              {181, 17},
                                              {221, 0}}};

// The butterfly covers dx 5..54 and dy 3..33 of its origin.
constexpr int BOX_LEFT = 5, BOX_TOP = 3, BOX_WIDTH = 50, BOX_HEIGHT = 31;

struct ClosingShow : ::testing::Test {
  FilmingPlatform platform;
  Game game{platform};
  std::vector<std::string> transcript;

  void SetUp() override {
    platform.max_idles = 100000;
    game.sound_on = 0;  // the show sounds its notes all the same
    game.transcript = [this](std::string_view line) { transcript.emplace_back(line); };
    closing_show(game);
  }

  // The first frame once the speaker has changed this often.
  const Screen& shown_after(size_t speaker_changes) const {
    for (const auto& shot : platform.shots) {
      if (shot.speaker_changes == speaker_changes) return shot.screen;
    }
    ADD_FAILURE() << "no frame after " << speaker_changes << " speaker changes";
    return platform.shots.front().screen;
  }

  // The screen with the whole trail of flight n, before the next wipe: the frame after
  // the notes of its last butterfly (each butterfly's two notes, on and off).
  const Screen& after_flight(size_t n) const {
    size_t changes = 0;
    for (size_t f = 0; f <= n; ++f) changes += 4 * FLIGHTS[f].size();
    return shown_after(changes);
  }

  // The first butterfly alone on the first wipe.
  const Screen& first_butterfly() const { return shown_after(4); }
};

TEST_F(ClosingShow, PlaysRisingNotePairsForEveryButterflyEvenWithSoundOffAndTakesItsTime) {
  std::vector<uint16_t> expected;
  for (const Flight& flight : FLIGHTS) {
    for (size_t i = 0; i < flight.size(); ++i) {
      const int first = 205 + 15 * static_cast<int>(i);
      for (int f : {first, first + 10}) {
        expected.push_back(static_cast<uint16_t>(1331000 / f));
        expected.push_back(static_cast<uint16_t>(1331000 / f));
      }
    }
  }
  ASSERT_EQ(platform.speaker_log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(platform.speaker_log[i].divisor, expected[i]) << i;
    EXPECT_EQ(platform.speaker_log[i].on, i % 2 == 0) << i;
  }
  // The last pair of the last flight is 430 and 440.
  EXPECT_EQ(platform.speaker_log[expected.size() - 2].divisor, 1331000 / 440);
  // Each note 2 ticks; 6 tick changes of the pause before every butterfly; 61 before
  // the show and 101 after "The End".
  for (size_t i = 0; i + 1 < expected.size(); i += 2) {
    EXPECT_EQ(platform.speaker_log[i + 1].tick - platform.speaker_log[i].tick, 2u) << i;
  }
  EXPECT_EQ(platform.speaker_log.front().tick, 61u + 6u);
  EXPECT_EQ(platform.clock, 61u + 51u * (6u + 4u) + 101u);
}

TEST_F(ClosingShow, EachWipeIsShownAsItGoes) {
  // The frames of the first wipe come before the first note: colour 1 spreads from the
  // left, a few columns a frame, over rows 0..193.
  std::vector<int> wiped;  // columns of colour 1 on row 100, frame by frame
  for (const auto& shot : platform.shots) {
    if (shot.speaker_changes > 0) break;
    int columns = 0;
    while (columns < SCREEN_WIDTH && get_pixel(shot.screen, columns, 100) == 1) ++columns;
    wiped.push_back(columns);
  }
  ASSERT_GE(wiped.size(), 30u) << "a wipe should take many frames";
  EXPECT_LE(wiped.front(), 10);
  EXPECT_TRUE(std::is_sorted(wiped.begin(), wiped.end()));
  EXPECT_EQ(wiped.back(), SCREEN_WIDTH);
  // The other three each get as many frames between their flights.
  int later_wipe_frames = 0;
  for (size_t i = 1; i < platform.shots.size(); ++i) {
    if (platform.shots[i].speaker_changes == platform.shots[i - 1].speaker_changes) {
      ++later_wipe_frames;
    }
  }
  EXPECT_GE(later_wipe_frames, static_cast<int>(3 * wiped.size()));
}

// Whether the butterfly at (x, y) shows whole on the screen: every pixel of the first
// butterfly's strokes is there (earlier butterflies may show in the gaps).
::testing::AssertionResult butterfly_whole(const Screen& screen, const Screen& first, int x,
                                           int y) {
  for (int r = 0; r < BOX_HEIGHT; ++r) {
    for (int c = 0; c < BOX_WIDTH; ++c) {
      const int got = get_pixel(screen, x + BOX_LEFT + c, y + BOX_TOP + r);
      const int want = get_pixel(first, 16 + BOX_LEFT + c, 7 + BOX_TOP + r);
      if (want != 1 && got != want) {
        return ::testing::AssertionFailure() << "butterfly at " << x << "," << y << ": pixel " << c
                                             << "," << r << " is " << got << " not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool boxes_overlap(std::pair<int, int> a, std::pair<int, int> b) {
  return std::abs(a.first - b.first) < BOX_WIDTH && std::abs(a.second - b.second) < BOX_HEIGHT;
}

TEST_F(ClosingShow, TheButterfliesOfEachFlightStayOnTheWipedScreenDrawnWhole) {
  const Screen& first = first_butterfly();
  // The butterfly's strokes reach the edges of its box and nothing outside it.
  int left = SCREEN_WIDTH, right = 0, top = SCREEN_HEIGHT, bottom = 0;
  for (int y = 0; y < 194; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (get_pixel(first, x, y) == 1) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(left, 16 + 5);
  EXPECT_EQ(right, 16 + 54);
  EXPECT_EQ(top, 7 + 3);
  EXPECT_EQ(bottom, 7 + 33);

  const int16_t palettes[] = {1, 0, 0, 1};
  const int wiped_rows[] = {194, 192, 192, 193};
  for (size_t f = 0; f < FLIGHTS.size(); ++f) {
    const Screen& screen = after_flight(f);
    EXPECT_EQ(screen.palette, palettes[f]) << f;
    EXPECT_EQ(screen.intensity, 1);
    EXPECT_EQ(screen.background, 8);
    // Below the wipe the rows stay colour 0.
    for (int y = wiped_rows[f]; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(get_pixel(screen, x, y), 0) << x << "," << y;
    }
    // Every butterfly that no later one covers is there whole: among them those
    // nearest the edges, at (0, 62) and (56, 0).
    const Flight& flight = FLIGHTS[f];
    int checked = 0;
    for (size_t i = 0; i < flight.size(); ++i) {
      bool covered = false;
      for (size_t j = i + 1; j < flight.size(); ++j) covered |= boxes_overlap(flight[i], flight[j]);
      if (covered) continue;
      EXPECT_TRUE(butterfly_whole(screen, first, flight[i].first, flight[i].second));
      ++checked;
    }
    EXPECT_GE(checked, 2) << f;
  }
  EXPECT_TRUE(butterfly_whole(after_flight(1), first, 0, 62));
  EXPECT_TRUE(butterfly_whole(after_flight(2), first, 56, 0));
}

TEST_F(ClosingShow, EndsWithTheEndInTheMiddleOfAClearScreen) {
  const Screen& end = game.screen;
  EXPECT_EQ(end.palette, 1);
  EXPECT_EQ(end.intensity, 1);
  EXPECT_EQ(end.background, 8);
  int lit = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool in_text = y >= 12 * 8 && y < 13 * 8 && x >= 15 * 8 && x < 22 * 8;
      if (!in_text) {
        ASSERT_EQ(get_pixel(end, x, y), 0) << x << "," << y;
      }
      lit += in_text && get_pixel(end, x, y) != 0;
    }
  }
  EXPECT_GT(lit, 20);
  ASSERT_FALSE(transcript.empty());
  EXPECT_EQ(transcript.back(), "@15,12 The End");
}

// The first butterfly and the wipe around it, as shown, against the golden picture.
// KESSAMOOR_UPDATE_EXPECTED=1 writes the picture anew instead.
TEST_F(ClosingShow, OneButterflyLooksAsItsGoldenPicture) {
  constexpr int X = 16, Y = 7, W = 60, H = 38;
  std::vector<uint32_t> rgb(SCREEN_WIDTH * SCREEN_HEIGHT);
  screen_to_rgb(first_butterfly(), std::span<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT>(rgb));
  std::vector<uint32_t> crop;
  for (int y = Y; y < Y + H; ++y) {
    for (int x = X; x < X + W; ++x) crop.push_back(rgb[static_cast<size_t>(y * SCREEN_WIDTH + x)]);
  }
  const std::string path = KESSAMOOR_SOURCE_DIR "/tests/sound/golden/butterfly.png";
  const char* update = std::getenv("KESSAMOOR_UPDATE_EXPECTED");
  if (update && *update && std::string(update) != "0") {
    std::vector<uint8_t> bytes;
    for (uint32_t c : crop) {
      bytes.insert(bytes.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                 static_cast<uint8_t>(c)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = W;
    image.height = H;
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr))
        << image.message;
    GTEST_SKIP() << "wrote " << path;
  }
  const testing::PngImage golden = testing::read_png(path);
  ASSERT_FALSE(golden.pixels.empty()) << path << " (KESSAMOOR_UPDATE_EXPECTED=1 makes it)";
  ASSERT_EQ(golden.width, static_cast<uint32_t>(W));
  ASSERT_EQ(golden.height, static_cast<uint32_t>(H));
  EXPECT_TRUE(golden.pixels == crop) << "the butterfly differs from " << path;
}

}  // namespace
}  // namespace kessamoor
