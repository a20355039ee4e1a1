// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// The kept game, the settings and the screenshots each in a folder of the system's
// own for them: absolute, the program's own below the first two, the two apart.
TEST(UserFolders, EachIsTheSystemsOwnFolderForIt) {
  testing::TempDir home;
  const testing::ScopedEnv at_home("HOME", home.path().string());
  const testing::ScopedEnv no_xdg({"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"});
  const UserFolders f = user_folders();
  for (const fs::path& p : {f.kept_game, f.settings, f.screenshots})
    EXPECT_TRUE(p.is_absolute()) << p;
  EXPECT_EQ(f.kept_game.filename(), "kessamoor");
  EXPECT_EQ(f.settings.filename(), "kessamoor");
  EXPECT_NE(f.kept_game, f.settings);
  EXPECT_TRUE(fs::is_directory(f.screenshots)) << f.screenshots;
#ifndef _WIN32
  // POSIX: the XDG folders under HOME; no Pictures folder, so home itself.
  EXPECT_EQ(f.kept_game, home / ".local/state/kessamoor");
  EXPECT_EQ(f.settings, home / ".config/kessamoor");
  EXPECT_EQ(f.screenshots, home.path());
#endif
}

}  // namespace
}  // namespace kessamoor
