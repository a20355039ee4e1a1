// SPDX-License-Identifier: GPL-3.0-or-later
// What the host libraries print on stderr is kept off it, unless --verbose asked.
#include "platform/sdl/quiet_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kessamoor {
namespace {

// As a driver writes: straight to the descriptor, past any stream of ours.
void driver_complains() {
  constexpr char line[] = "ALSA lib: cannot find card '0'\n";
  ASSERT_EQ(::write(STDERR_FILENO, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
}

TEST(QuietStderr, KeepsTheLibrariesWordsOffStderrUnlessVerbose) {
  for (const bool verbose : {false, true}) {
    ::testing::internal::CaptureStderr();
    {
      const QuietStderr quiet(verbose);
      driver_complains();
    }
    // Once it is gone, our own line is seen again.
    std::fputs("kessamoor: no sound\n", stderr);
    std::fflush(stderr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, verbose ? "ALSA lib: cannot find card '0'\nkessamoor: no sound\n"
                            : "kessamoor: no sound\n");
  }
}

}  // namespace
}  // namespace kessamoor
