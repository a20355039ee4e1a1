// SPDX-License-Identifier: GPL-3.0-or-later
// cmake --install: every file in its place under DESTDIR, and the installed program
// finds its pictures from any directory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/child_process.h"
#include "platform/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

TEST(Install, PutsEveryFileInPlaceAndTheProgramFindsItsPictures) {
  for (const char* built : {"kessamoor", "kessamoor-64.png"})
    if (!fs::exists(fs::path(KESSAMOOR_BINARY_DIR) / built))
      GTEST_SKIP() << built << " is not built (build every target first)";
  testing::TempDir dest;
  int installed =
      testing::run_to_end({KESSAMOOR_CMAKE, "--install", KESSAMOOR_BINARY_DIR},
                          testing::environment_with({"DESTDIR=" + dest.path().string()}),
                          "/dev/null", std::chrono::seconds(60));
  ASSERT_EQ(installed, 0);
  const fs::path prefix = dest.path() / fs::path(KESSAMOOR_INSTALL_PREFIX).relative_path();
  for (const char* file :
       {"bin/kessamoor", "share/kessamoor/PATHS.BPK", "share/kessamoor/NR1.PIC",
        "share/applications/kessamoor.desktop", "share/icons/hicolor/64x64/apps/kessamoor.png",
        "share/metainfo/io.github.kessamoor.metainfo.xml", "share/man/man6/kessamoor.6"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  // The window's module and the voice's, where the installed program looks for them.
  for (const char* module : {"kessamoor-window.so", "kessamoor-voice.so"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / KESSAMOOR_LIBDIR_FROM_BINDIR / module))
        << module;

  // Started from elsewhere, the program shows the Paths' picture from its own share/.
  testing::TempDir elsewhere;
  fs::path script = elsewhere.write("s.script", "");
  ASSERT_EQ(::chdir(elsewhere.path().c_str()), 0);
  int ran = testing::run_to_end({(prefix / "bin/kessamoor").string(), "--script", script.string(),
                                 "--dump-screen", "screen.bin"},
                                testing::environment_with({}));
  ASSERT_EQ(::chdir("/"), 0);
  ASSERT_EQ(ran, 0);
  std::ifstream in(elsewhere / "screen.bin", std::ios::binary);
  std::string screen{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(screen.find_first_not_of('\0'), std::string::npos) << "nothing was drawn";
}

}  // namespace
}  // namespace kessamoor
