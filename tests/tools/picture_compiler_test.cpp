// SPDX-License-Identifier: GPL-3.0-or-later
// The picture compiler, run as the build runs it: what it writes for small
// sources, and how it refuses sources the game could not use.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The tool is found beside the data directory the build compiled in: a data directory of /b/data
// gives /b/tools/kessamoor-picc, so the compiler under test comes from the same build tree.
const fs::path COMPILER = fs::path(KESSAMOOR_DATA_DIR).parent_path() / "tools" / "kessamoor-picc";

// The newline after the last row matters: the callers append "end\n" straight away, and it has to
// start a line of its own.
std::string rows(int n, const std::string& row) {
  std::string all;
  for (int i = 0; i < n; ++i) all += row + "\n";
  return all;
}

struct CompilerRun {
  // Stays -1 until a run has finished, so a run that was not recorded cannot pass for the 0 or 1
  // that the tests expect.
  int status = -1;
  std::string message;  // what the compiler said on stderr
};

class PictureCompiler : public ::testing::Test {
 protected:
  // A fresh directory each, so that tests run at once never share one.
  void SetUp() override { dir = temp_.path(); }

  // With partial left true the compiler accepts a source that makes just a few of the game's
  // pictures, which is what small sources need; the last test turns it off to get the build's own
  // strictness.
  CompilerRun compile(const std::string& source, bool partial = true) {
    // The stream is a temporary, destroyed at the end of this statement, so the source is flushed
    // and closed before the compiler is started on it.
    std::ofstream(dir / "test.art") << source;
    fs::path err = dir / "stderr.txt";
    // Started as itself, with no shell between: the same on every system.
    std::vector<std::string> argv{COMPILER.string(), "--out", (dir / "out").string()};
    if (partial) argv.push_back("--partial");
    argv.push_back((dir / "test.art").string());
    CompilerRun r;
    // The compiler's standard output is dropped and its stderr goes to a file, which is read back
    // once the run is over.
    r.status = kessamoor::testing::run_to_end(argv, kessamoor::testing::environment_with({}),
                                              "/dev/null", std::chrono::seconds(60), err);
    std::ifstream in(err);
    r.message.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
  }

  // A file the compiler did not write reads as an empty vector, so tests that index into the
  // result assert its size first.
  std::vector<uint8_t> output(const std::string& name) {
    std::ifstream in(dir / "out" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  kessamoor::testing::TempDir temp_;
  fs::path dir;
};

TEST_F(PictureCompiler, PacksSpritePixelsLeftmostInTheTopBitsWithPaddedRows) {
  // Five pixels a row: the row takes two bytes, the last one padded with 0.
  CompilerRun r = compile("sprite MIRROR.PIC\n123.1\n.3..2\nend\n");
  ASSERT_EQ(r.status, 0) << r.message;
  // The length counts the four size bytes and the rows: 4 + 2 * 2 = 8. Pixels 1 2 3 . are 01 10 11
  // 00, or 0x6C, and the fifth pixel 1 alone gives 01 and six zero bits, 0x40. The second row
  // packs the same way into 0x30 and 0x80.
  std::vector<uint8_t> expected{0xFD, 0x00, 0xB8, 0x00, 0x00, 8, 0,  // header, length 8
                                10,   0,    2,    0,                 // 10 bits wide, 2 rows
                                0x6C, 0x40, 0x30, 0x80};
  EXPECT_EQ(output("MIRROR.PIC"), expected);
}

TEST_F(PictureCompiler, MirrorFlipsASpriteLeftToRight) {
  CompilerRun r = compile("sprite NL1.PIC\n123.\nend\nmirror NR1.PIC NL1.PIC\n");
  ASSERT_EQ(r.status, 0) << r.message;
  auto right = output("NR1.PIC");
  // 7 header bytes, 4 size bytes and one row byte make 12, so index 11 below is the single byte of
  // pixels.
  ASSERT_EQ(right.size(), 12u);
  EXPECT_EQ(right[11], 0x39);  // 0 3 2 1
}

TEST_F(PictureCompiler, DrawsPlacesIntoInterleavedScreenMemory) {
  // The last rect asks for rows 190 to 199, which lie in the text window. It is there to show that
  // drawing in a place stops above that window without the source being refused.
  CompilerRun r = compile(
      "pattern stripes\n2.\nend\n"
      "place PATHS.BPK\nfill 1\nrect 4 1 7 1 3\nrect 0 2 1 2 stripes\nrect 0 190 319 199 3\nend\n");
  ASSERT_EQ(r.status, 0) << r.message;
  auto file = output("PATHS.BPK");
  ASSERT_EQ(file.size(), 7u + 16384u);
  // The length is stored low byte first: 0x00 then 0x40 gives 0x4000, which is 16384.
  EXPECT_EQ(file[5] | file[6] << 8, 16384);
  const uint8_t* screen = file.data() + 7;
  EXPECT_EQ(screen[0], 0x55);                 // row 0: colour 1
  EXPECT_EQ(screen[0x2000 + 1], 0xFF);        // row 1, pixels 4..7: colour 3
  // Even rows follow one another 80 bytes apart, so row 2 starts at 80. Pixels 2, 1, 1, 1 are 10
  // 01 01 01, or 0x95: the hole at pixel 1 lets the fill show through.
  EXPECT_EQ(screen[80], 0x95);                // row 2: the pattern's 2 and its hole (1 kept)
  // Odd rows start at 0x2000, so this is row 2 * 95 + 1 = 191, inside the last rect.
  EXPECT_EQ(screen[0x2000 + 80 * 95], 0x00);  // the text window stays clear
}

TEST_F(PictureCompiler, DrawingCommandsStayInsideTheScreen) {
  CompilerRun r = compile(
      "motif dot\n3\nend\n"
      "place FDEN.BPK\nellipse 0 0 400 400 2\npoly 1 -50 -50 400 -10 20 300\n"
      "line -10 -10 500 500 3 5\nstamp dot 319 167\nscatter dot 300 150 400 300 20 1\nend\n");
  // Coordinates below 0 and beyond the screen must be clipped and not refused, and the file keeps
  // its full size. The pixels themselves are not compared here.
  ASSERT_EQ(r.status, 0) << r.message;
  EXPECT_EQ(output("FDEN.BPK").size(), 7u + 16384u);
}

TEST_F(PictureCompiler, RefusesWhatTheGameCouldNotUse) {
  // One frame of 2 by 2 pixels; the case that uses it adds a second frame 3 pixels wide.
  const std::string frame_a = "sprite NL1.PIC\n11\n11\nend\n";
  struct Case {
    const char* what;
    std::string source;
    std::string message;
  };
  const std::vector<Case> cases{
      {"a rabbit of 64 bytes in its 60-byte slot",
       "sprite RABBIT.PIC\n" + rows(15, "3333333333333333") + "end\n",
       "RABBIT.PIC is 64 bytes, its slot holds 60"},
      {"figure frames of two sizes", frame_a + "sprite NL2.PIC\n111\n111\nend\n",
       "the figure's frames share one size"},
      {"a mirrored frame of another size", "sprite NL1.PIC\n11\n11\nend\nsprite NL2.PIC\n1\nend\n",
       "share one size"},
      {"a pixel that is no colour", "sprite FISH.PIC\n1.4\nend\n", "test.art:2: pixel '4'"},
      {"rows of two lengths", "sprite FISH.PIC\n111\n11\nend\n", "test.art:3: row of 2 pixels"},
      {"a name the game never reads", "sprite BOAT.PIC\n1\nend\n", "BOAT.PIC is not a picture"},
      {"a place the game never shows", "place CASTLE.BPK\nfill 1\nend\n",
       "CASTLE.BPK is not a place"},
      {"a picture made twice", "sprite SUN.PIC\n1\nend\nsprite SUN.PIC\n2\nend\n",
       "test.art:4: SUN.PIC is already defined at"},
      {"a block without end", "sprite SUN.PIC\n1\n", "test.art:1: sprite SUN.PIC has no end"},
      {"an unknown command", "place FDEN.BPK\nflood 1\nend\n",
       "test.art:2: unknown drawing command"},
      {"an unknown paint", "place FDEN.BPK\nfill grass\nend\n", "'grass' is neither a colour"},
      {"an unknown motif", "place FDEN.BPK\nstamp tree 1 1\nend\n", "no motif named 'tree'"},
      {"a word for a number", "place FDEN.BPK\nrect 1 2 x 4 1\nend\n", "'x' is not a whole number"},
      {"too few arguments", "place FDEN.BPK\nrect 1 2 3 1\nend\n", "rect takes 5 arguments"},
      {"mirror of nothing", "mirror NR1.PIC NL9.PIC\n", "no sprite NL9.PIC to mirror"},
  };
  for (const auto& c : cases) {
    CompilerRun r = compile(c.source);
    // Exactly 1 is asked for, so a crash or a compiler that could not be started does not count as
    // a refusal.
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
  }
}

TEST_F(PictureCompiler, TheBuildNeedsEveryPictureOfTheGame) {
  // The sprite is a valid one and partial is false, so the refusal can come just from the pictures
  // that have no source.
  CompilerRun r = compile("sprite SUN.PIC\n3\nend\n", false);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.message.find("no source makes PART1.PIC"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("FDEN.BPK"), std::string::npos) << r.message;
  // The picture that was made must not be listed among the missing ones.
  EXPECT_EQ(r.message.find("SUN.PIC"), std::string::npos) << r.message;
}

}  // namespace
