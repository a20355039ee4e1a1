// SPDX-License-Identifier: GPL-3.0-or-later
// A child program on POSIX systems (child_process.h's own form): posix_spawn,
// waitpid and signals.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kessamoor::testing {

// The environment of this process, one NAME=VALUE a string.
inline std::vector<std::string> this_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  return env;
}

class Child {
 public:
  // Starts argv[0] (looked up in PATH) with the environment; stdout to out_file,
  // pass_fd, when given, as its descriptor 3, and stderr to err_file when named.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& out_file = "/dev/null", int pass_fd = -1,
        const std::filesystem::path& err_file = {}) {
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
    if (!err_file.empty())
      posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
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
  // A signal sent to it, as from another program.
  void signal(int number) {
    if (pid_ > 0 && !status_) ::kill(pid_, number);
  }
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

// Starts a program that tells one line on its descriptor 3 (Xvfb's -displayfd 3),
// and reads the line.
inline std::unique_ptr<Child> start_telling_line(const std::vector<std::string>& argv,
                                                 const std::vector<std::string>& env,
                                                 std::string& line) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  auto child = std::make_unique<Child>(argv, env, "/dev/null", fds[1]);
  ::close(fds[1]);
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(fds[0]);
  return child;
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
