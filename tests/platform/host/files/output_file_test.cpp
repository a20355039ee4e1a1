// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all: nothing reaches the target before commit, a
// file given up leaves the target and no temporary file, and a failure names the
// file and the reason.
#include "platform/host/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/system_lacks.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::read_text;

int entries(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(OutputFile, TheTargetChangesOnlyWhenTheFileIsComplete) {
  TempDir d;
  const fs::path target = d.write("out.txt", "the old file\n");
  {
    OutputFile out(target);
    ASSERT_TRUE(out.ok()) << out.error();
    ASSERT_TRUE(out.write(std::string(100000, 'x')));  // more than is kept back
    ASSERT_TRUE(out.flush());
    EXPECT_EQ(read_text(target), "the old file\n");
    // Given up: the old file stays, and nothing else is left.
  }
  EXPECT_EQ(read_text(target), "the old file\n");
  EXPECT_EQ(entries(d.path()), 1);
  OutputFile out(target);
  out.write("new\n");
  ASSERT_TRUE(out.commit()) << out.error();
  EXPECT_EQ(read_text(target), "new\n");
  EXPECT_EQ(entries(d.path()), 1);
}

TEST(OutputFile, KeepsLinksAndPermissions) {
#ifdef _WIN32
  GTEST_SKIP()
      << "Windows keeps no POSIX permission bits, and a symbolic link needs a privilege there";
#else
  TempDir d;
  const fs::path real = d.write("real.txt", "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, d / "link.txt");
  ASSERT_EQ(write_output_file(d / "link.txt", "through the link"), "");
  EXPECT_TRUE(fs::is_symlink(d / "link.txt"));
  EXPECT_EQ(read_text(real), "through the link");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A new file gets what the umask allows.
  const mode_t mask = ::umask(027);
  ASSERT_EQ(write_output_file(d / "new.txt", "x"), "");
  ::umask(mask);
  EXPECT_EQ(fs::status(d / "new.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

TEST(OutputFile, FailuresNameTheFileAndTheReason) {
  TempDir d;
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {d / "no" / "such" / "dir", "No such file or directory"},
      {d.path(), "Is a directory"},
      {d.write("file", "") / "below", testing::THROUGH_A_FILE},
      {"/dev/full", "No space left on device"},  // written straight to, as a device is
      {"", "no file name"},
  };
  for (const auto& c : cases) {
    if (testing::needs_missing_device(c.target)) continue;
    EXPECT_EQ(write_output_file(c.target, "text"),
              "cannot write " + c.target.string() + ": " + c.reason);
  }
  if (!testing::HAS_POSIX_DEVICES) return;
  EXPECT_EQ(write_output_file("/dev/null", "text"), "");
  OutputFile full("/dev/full");
  EXPECT_TRUE(full.write("a"));  // kept back until flushed
  EXPECT_FALSE(full.flush());
  EXPECT_FALSE(full.write("b"));
  EXPECT_FALSE(full.commit());
  EXPECT_EQ(full.error(), "cannot write /dev/full: No space left on device");
}

// A record written key by key: each flush reaches the file in progress, and the
// first failure is heard once, as it happens, and leaves the stream bad.
TEST(OutputFile, AsAStreamFlushesAndSaysItsFirstFailure) {
  TempDir d;
  std::vector<std::string> heard;
  const auto hear = [&heard](const std::string& error) { heard.push_back(error); };
  {
    OutputFileStream out(d / "r.script", hear);
    out << "at 3\nkeys a\n" << std::flush;
    ASSERT_TRUE(out.good());
    std::string written;
    for (const auto& e : fs::directory_iterator(d.path())) written = read_text(e.path());
    EXPECT_EQ(written, "at 3\nkeys a\n");
    EXPECT_TRUE(out.file().commit());
  }
  EXPECT_EQ(read_text(d / "r.script"), "at 3\nkeys a\n");
  if (!testing::HAS_POSIX_DEVICES) return;
  OutputFileStream full("/dev/full", hear);
  full << "at 3\n" << std::flush;
  full << "keys a\n" << std::flush;
  EXPECT_TRUE(full.bad());
  EXPECT_EQ(heard, std::vector<std::string>{"cannot write /dev/full: No space left on device"});
}

TEST(OutputFile, SameFileByAnyName) {
  TempDir d;
  const fs::path a = d.write("a", "");
  if (testing::HAS_SYMLINKS) fs::create_symlink(a, d / "link");
  fs::create_hard_link(a, d / "hard");
  fs::create_directory(d / "sub");
  if (testing::HAS_SYMLINKS) {
    EXPECT_TRUE(same_file(a, d / "link"));
  }
  EXPECT_TRUE(same_file(a, d / "hard"));
  EXPECT_TRUE(same_file(a, d / "sub" / ".." / "a"));
  EXPECT_FALSE(same_file(a, d.write("b", "")));
  // Not made yet: the same only by the same name.
  EXPECT_TRUE(same_file(d / "new", d / "sub" / ".." / "new"));
  EXPECT_FALSE(same_file(d / "new", d / "other"));
  EXPECT_FALSE(same_file(d / "new", a));
}

}  // namespace
}  // namespace kessamoor
