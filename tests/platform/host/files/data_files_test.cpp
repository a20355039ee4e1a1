// SPDX-License-Identifier: GPL-3.0-or-later
// The data files as the host backends hand them to the game: a plain file's bytes,
// nothing for anything else.
#include "platform/host/files/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// Fills a temporary directory with plain files, a subdirectory and links, then asks read_data_file
// for names in it. The table tells an empty file, which gives a value of size 0, from a missing
// one, which gives no value. The second test takes the permissions off a file and expects no value
// either.
TEST(DataFiles, APlainFileGivesItsBytesAndNothingElseGivesAny) {
  testing::TempDir dir;
  dir.write("EMPTY.PIC", "");
  // The length 4 carries the zero byte into the file; from the literal alone the string would end
  // after ab.
  dir.write("SMALL.PIC", std::string("ab\0c", 4));
  // Ten bytes over the limit: the read is expected to give the first DATA_FILE_MOST_BYTES, cut
  // rather than refused.
  dir.write("LONG.BPK", std::string(DATA_FILE_MOST_BYTES + 10, 'x'));
  fs::create_directory(dir / "DIR.PIC");
  if (testing::HAS_SYMLINKS) {
    fs::create_symlink("LOOP.PIC", dir / "LOOP.PIC");
    fs::create_symlink("SMALL.PIC", dir / "LINK.PIC");
  }
  struct {
    fs::path dir;
    const char* name;
    bool there;
    std::size_t size;
  } cases[] = {
      {dir.path(), "SMALL.PIC", true, 4},
      {dir.path(), "EMPTY.PIC", true, 0},
      {dir.path(), "LINK.PIC", true, 4},  // a link to a plain file is that file
      {dir.path(), "LONG.BPK", true, DATA_FILE_MOST_BYTES},
      {dir.path(), "MISSING.PIC", false, 0},
      {dir.path(), "DIR.PIC", false, 0},
      {dir.path(), "LOOP.PIC", false, 0},
      {dir / "NO_DIR", "SMALL.PIC", false, 0},
      {"/dev", "null", false, 0},  // a device
  };
  for (const auto& c : cases) {
    // Only LINK.PIC has to be skipped: without links LOOP.PIC is just missing, which gives the
    // same answer.
    if (!testing::HAS_SYMLINKS && std::string_view(c.name) == "LINK.PIC") continue;
    SCOPED_TRACE(c.name);
    const DataFile f = read_data_file(c.dir, c.name);
    ASSERT_EQ(f.has_value(), c.there);
    if (c.there) {
      EXPECT_EQ(f->size(), c.size);
    }
  }
  EXPECT_EQ(*read_data_file(dir.path(), "SMALL.PIC"), (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
}

TEST(DataFiles, AFileThatMayNotBeReadGivesNothing) {
  testing::TempDir dir;
  const fs::path f = dir.write("SECRET.PIC", "bytes");
  fs::permissions(f, fs::perms::none);
  if (std::ifstream(f).is_open()) GTEST_SKIP() << "permissions do not stop this user";
  EXPECT_FALSE(read_data_file(dir.path(), "SECRET.PIC").has_value());
}

}  // namespace
}  // namespace kessamoor
