// SPDX-License-Identifier: GPL-3.0-or-later
// Programs a test starts: run one to its end, or keep one running (a display, the
// game in its window) and stop it when the test is done.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The system's own way to start, wait for and stop a program: Child, on_path and
// this_environment.
#ifdef _WIN32
#include "support/child_windows.h"
#else
#include "support/child_posix.h"
#endif

namespace kessamoor::testing {

// The environment of this process with some variables set.
inline std::vector<std::string> environment_with(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (const std::string& v : this_environment()) {
    bool replaced = false;
    for (const std::string& s : settings)
      if (v.substr(0, v.find('=') + 1) == s.substr(0, s.find('=') + 1)) replaced = true;
    if (!replaced) env.push_back(v);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

// Runs a program to its end; its status, or -1 when it did not end in time.
inline int run_to_end(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::filesystem::path& out_file = "/dev/null",
                      std::chrono::milliseconds limit = std::chrono::seconds(20),
                      const std::filesystem::path& err_file = {}) {
  Child c(argv, env, out_file, -1, err_file);
  if (!c.started()) return -1;
  return c.wait_for(limit).value_or(-1);
}

// What a running program has written so far to a file it writes as it goes: it
// writes under a name of its own beside the file (NAME.tmp-XXXXXX) and renames
// that to NAME once it is done.
inline std::string written_so_far(const std::filesystem::path& file) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name == file.filename().string() || name.starts_with(file.filename().string() + ".tmp-")) {
      std::ifstream in(entry.path(), std::ios::binary);
      return {std::istreambuf_iterator<char>(in), {}};
    }
  }
  return {};
}

// The program as built, and the pictures it plays with.
inline const std::filesystem::path DATA_DIR = KESSAMOOR_DATA_DIR;
inline const std::filesystem::path PROGRAM =
    DATA_DIR.parent_path() / ("kessamoor" KESSAMOOR_EXE_SUFFIX);

// Plays a script headless with the built program, writing the outputs named (as
// options: "--transcript", FILE, ...); its exit status.
inline int play_headless(const std::filesystem::path& script,
                         const std::vector<std::string>& outputs,
                         const std::vector<std::string>& env) {
  std::vector<std::string> args{PROGRAM.string(), "--data", DATA_DIR.string(), "--script",
                                script.string()};
  args.insert(args.end(), outputs.begin(), outputs.end());
  return run_to_end(args, env);
}

}  // namespace kessamoor::testing
