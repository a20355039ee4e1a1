// SPDX-License-Identifier: GPL-3.0-or-later
// Programs a test starts: run one to its end, or keep one running (a display, the
// game in its window) and stop it when the test is done.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kessamoor::testing {

// The environment of this process with some variables set.
inline std::vector<std::string> environment_with(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (const std::string& s : settings)
      if (v.substr(0, v.find('=') + 1) == s.substr(0, s.find('=') + 1)) replaced = true;
    if (!replaced) env.push_back(v);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

class Child {
 public:
  // Starts argv[0] (looked up in PATH) with the environment; stdout to out_file,
  // and pass_fd, when given, as its descriptor 3.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& out_file = "/dev/null", int pass_fd = -1) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGTERM);
      wait_for(std::chrono::seconds(5));
      if (!status_) {
        ::kill(pid_, SIGKILL);
        wait_for(std::chrono::seconds(5));
      }
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // Asks it to end, as a window manager or a logout does.
  void terminate() {
    if (pid_ > 0 && !status_) ::kill(pid_, SIGTERM);
  }
  pid_t pid() const { return pid_; }
  // The exit status once it has ended within the time, else nothing.
  std::optional<int> wait_for(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!status_ && pid_ > 0) {
      int st = 0;
      if (::waitpid(pid_, &st, WNOHANG) == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        break;
      }
      if (std::chrono::steady_clock::now() > end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a program to its end; its status, or -1 when it did not end in time.
inline int run_to_end(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::filesystem::path& out_file = "/dev/null",
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  Child c(argv, env, out_file);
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
inline const std::filesystem::path PROGRAM = DATA_DIR.parent_path() / "kessamoor";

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

// Whether a program is on the PATH.
inline bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path p = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(p.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kessamoor::testing
