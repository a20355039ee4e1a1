// SPDX-License-Identifier: GPL-3.0-or-later
// cmake --install: every file in its place under DESTDIR, and the installed program
// finds its pictures from any directory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/child_process.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

using testing::read_text;

// The value of KEY= in a desktop entry.
std::string desktop_value(const std::string& entry, const std::string& key) {
  // The newline in front ties the key to the start of a line, so "Exec" is not found inside
  // "TryExec=".
  const std::size_t at = entry.find("\n" + key + "=");
  // A missing key and an empty value both give an empty string.
  if (at == std::string::npos) return {};
  // Skips the newline, the key and the equals sign: for "\nExec=" found at 0 the value starts at
  // 6.
  const std::size_t start = at + key.size() + 2;
  // If no newline follows, the length becomes huge and substr stops at the end of the text.
  return entry.substr(start, entry.find('\n', start) - start);
}

// Installs anew for each test into a temporary folder of its own, so the tests neither touch the
// real system nor depend on one another.
class Install : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows program is not installed: it plays from the folder it is "
                    "unzipped in (./check --windows plays the zip)";
#endif
    // Without these files the install could not be complete, so an unfinished build skips the
    // tests instead of failing them.
    for (const char* built : {"kessamoor", "kessamoor.6.gz", "icons/scalable/apps"})
      if (!fs::exists(fs::path(KESSAMOOR_BINARY_DIR) / built))
        GTEST_SKIP() << built << " is not built (build every target first)";
    // DESTDIR is put in front of the configured prefix, so with the prefix /usr the files land in
    // dest_/usr.
    int installed =
        testing::run_to_end({KESSAMOOR_CMAKE, "--install", KESSAMOOR_BINARY_DIR},
                            testing::environment_with({"DESTDIR=" + dest_.path().string()}),
                            "/dev/null", std::chrono::seconds(60));
    // A fatal failure in SetUp keeps the test's body from running on a half-made install.
    ASSERT_EQ(installed, 0);
  }

  // Must stay the first member: members are initialised in the order they are declared, and
  // prefix_ is built from dest_, then program_ and data_ from prefix_.
  testing::TempDir dest_;
  // relative_path() drops the leading slash. Joining an absolute path would replace dest_
  // altogether and point the tests at the real system.
  const fs::path prefix_ = dest_.path() / fs::path(KESSAMOOR_INSTALL_PREFIX).relative_path();
  const fs::path program_ = prefix_ / KESSAMOOR_BINDIR / "kessamoor";
  const fs::path data_ = prefix_ / KESSAMOOR_DATA_DESTINATION;
  const std::string id_ = KESSAMOOR_ID;
};

TEST_F(Install, PutsEveryFileInPlaceAndTheProgramFindsItsPictures) {
  for (const fs::path& file :
       {program_, data_ / "PATHS.BPK", data_ / "NR1.PIC", prefix_ / "share/man/man6/kessamoor.6.gz",
        prefix_ / "share/doc/kessamoor/copyright", prefix_ / "share/doc/kessamoor/changelog.gz",
        prefix_ / "share/doc/kessamoor/CHANGELOG.md.gz",
        prefix_ / "share/metainfo" / (id_ + ".metainfo.xml"),
        prefix_ / "share/icons/hicolor/scalable/apps" / (id_ + ".svg")})
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
    EXPECT_TRUE(
        fs::is_regular_file(prefix_ / "share/icons/hicolor" / size / "apps" / (id_ + ".png")))
        << size;
  // The window's module and the voice's, where the installed program looks for them.
  for (const char* module : {"kessamoor-window.so", "kessamoor-voice.so"})
    EXPECT_TRUE(fs::is_regular_file(program_.parent_path() / KESSAMOOR_LIBDIR_FROM_BINDIR / module))
        << module;

  // Started from elsewhere, the program shows the Paths' picture from its own share/.
  testing::TempDir elsewhere;
  fs::path script = elsewhere.write("s.script", "");
  // The working directory belongs to the whole process and the child inherits it, so it is changed
  // just for this run and put back before the assertion that could leave the test.
  const fs::path started_in = fs::current_path();
  fs::current_path(elsewhere.path());
  // No --data is given, so the program has to find the pictures by itself. The relative name
  // screen.bin lands in the folder it was started in.
  int ran = testing::run_to_end(
      {program_.string(), "--script", script.string(), "--dump-screen", "screen.bin"},
      testing::environment_with({}));
  fs::current_path(started_in);
  ASSERT_EQ(ran, 0);
  std::string screen = read_text(elsewhere / "screen.bin");
  // One byte that is not zero is enough: without a picture the screen would be all zeros.
  EXPECT_NE(screen.find_first_not_of('\0'), std::string::npos) << "nothing was drawn";
}

// The menu entry starts the installed program and shows the installed icon, and the
// desktop's own checkers accept the entry and the metainfo.
TEST_F(Install, TheMenuEntryNamesTheProgramAndItsIconAndTheCheckersAcceptIt) {
  const fs::path entry = prefix_ / "share/applications" / (id_ + ".desktop");
  const std::string text = read_text(entry);
  ASSERT_FALSE(text.empty()) << entry;
  // Exec holds the bare program name without a folder, so the desktop looks it up in its search
  // path.
  EXPECT_EQ(desktop_value(text, "Exec"), program_.filename().string());
  EXPECT_EQ(desktop_value(text, "Icon"), id_);
  EXPECT_EQ(desktop_value(text, "StartupWMClass"), id_);  // the window's WM_CLASS
  EXPECT_NE(desktop_value(text, "Categories").find("KidsGame"), std::string::npos);
  const fs::path metainfo = prefix_ / "share/metainfo" / (id_ + ".metainfo.xml");
  EXPECT_NE(read_text(metainfo).find("<id>" + id_ + "</id>"), std::string::npos);
  // The software catalogue finds the menu entry by this id, so it must equal the installed entry's
  // file name.
  EXPECT_NE(read_text(metainfo).find("<launchable type=\"desktop-id\">" + id_ + ".desktop<"),
            std::string::npos);

  const struct {
    const char* tool;
    std::vector<std::string> command;
  } checks[] = {
      {"/usr/bin/desktop-file-validate", {"/usr/bin/desktop-file-validate", entry.string()}},
      {"/usr/bin/appstreamcli",
       {"/usr/bin/appstreamcli", "validate", "--pedantic", "--no-net", "--explain",
        metainfo.string()}},
  };
  for (const auto& c : checks) {
    // A missing checker is a failure, not a skip, so the check cannot drop out unnoticed; continue
    // still lets the other tool run.
    if (!fs::exists(c.tool)) {
      ADD_FAILURE() << c.tool << " is missing (tools/ensure-packages test installs it)";
      continue;
    }
    // The tool's output goes to a file, so it can be shown on failure and searched for hints.
    const fs::path said = dest_ / "said.txt";
    EXPECT_EQ(testing::run_to_end(c.command, testing::environment_with({}), said), 0)
        << c.tool << ":\n"
        << read_text(said);
    // desktop-file-validate passes with hints; none is left to fix either.
    EXPECT_EQ(read_text(said).find("hint:"), std::string::npos) << read_text(said);
  }
}

// Every size of the icon is the one 16-pixel picture, each pixel a sharp block of a
// whole number of pixels, and the scalable one draws the same pixels.
TEST(Icons, EverySizeIsTheOnePictureAtAWholeMultiple) {
  // Reads the icons from the build folder, not from an install, so this test needs no fixture.
  const fs::path icons = fs::path(KESSAMOOR_BINARY_DIR) / "icons";
  const std::string id = KESSAMOOR_ID;
  const testing::PngImage small = testing::read_png(icons / "16x16/apps" / (id + ".png"));
  ASSERT_EQ(small.width, 16u) << "build every target first";
  for (const uint32_t size : {32u, 48u, 64u, 128u, 256u}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const testing::PngImage icon = testing::read_png(icons / dir / "apps" / (id + ".png"));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Each size is a multiple of 16, so the division is exact: at 48 the scale is 3, and the pixel
    // at x 7, y 4 must equal the small picture's pixel at x 2, y 1.
    const uint32_t scale = size / 16;
    // Counts the differing pixels, so a wrong icon gives one message and not one for each pixel.
    std::size_t wrong = 0;
    for (uint32_t y = 0; y < size; ++y)
      for (uint32_t x = 0; x < size; ++x)
        wrong += icon.pixels[y * size + x] != small.pixels[(y / scale) * 16 + x / scale];
    EXPECT_EQ(wrong, 0u) << size << " pixels: not the 16-pixel picture in blocks of " << scale;
  }
  std::ifstream in(icons / "scalable/apps" / (id + ".svg"));
  const std::string svg{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(svg.find("viewBox=\"0 0 16 16\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  std::size_t drawn = 0, rects = 0;
  // A pixel value of zero counts as not drawn and so needs no square in the scalable icon.
  for (uint32_t p : small.pixels) drawn += p != 0;
  for (std::size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1))
    ++rects;
  EXPECT_EQ(rects, drawn) << "one square for each pixel drawn";
}

}  // namespace
}  // namespace kessamoor
