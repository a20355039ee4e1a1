// SPDX-License-Identifier: GPL-3.0-or-later
// A child program on Windows (child_process.h's other form): started by
// CreateProcessW with its own environment and its output in a file.
#pragma once

#include <sys/types.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kessamoor::testing {

// The environment of this process, one NAME=VALUE a string.
inline std::vector<std::string> this_environment() {
  std::vector<std::string> env;
  for (char** e = _environ; e && *e; ++e) env.emplace_back(*e);
  return env;
}

// One argument as the C runtime splits a command line again: quoted, with
// backslashes before a quote doubled.
inline std::wstring quoted(const std::wstring& arg) {
  std::wstring q = L"\"";
  std::size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    q += c;
  }
  q.append(slashes * 2, L'\\');
  return q + L"\"";
}

inline std::wstring wide(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

class Child {
 public:
  // Starts argv[0] (looked up in PATH, .exe added) with the environment; stdout to
  // out_file, stderr to err_file when named. A descriptor to pass on is POSIX's alone.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::filesystem::path& out_file = "NUL", int pass_fd = -1,
        const std::filesystem::path& err_file = {}) {
    if (pass_fd >= 0) return;
    std::wstring command;
    for (const std::string& a : argv) command += (command.empty() ? L"" : L" ") + quoted(wide(a));
    std::wstring block;
    for (const std::string& e : env) block += wide(e) + L'\0';
    block += L'\0';
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const auto open_out = [&inherit](const std::filesystem::path& file) {
      const std::filesystem::path name = file == "/dev/null" ? "NUL" : file;
      return ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out_handle = open_out(out_file);
    HANDLE err_handle = err_file.empty() ? INVALID_HANDLE_VALUE : open_out(err_file);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out_handle;
    si.hStdError = err_file.empty() ? ::GetStdHandle(STD_ERROR_HANDLE) : err_handle;
    PROCESS_INFORMATION pi{};
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &si, &pi)) {
      process_ = pi.hProcess;
      ::CloseHandle(pi.hThread);
    }
    if (out_handle != INVALID_HANDLE_VALUE) ::CloseHandle(out_handle);
    if (err_handle != INVALID_HANDLE_VALUE) ::CloseHandle(err_handle);
  }
  ~Child() {
    terminate();
    wait_for(std::chrono::seconds(5));
    if (process_) ::CloseHandle(process_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return process_ != nullptr; }
  // Windows has no polite request to end a program that has no window: it is ended.
  void terminate() {
    if (process_ && !status_) ::TerminateProcess(process_, 128 + 15);
  }
  // Windows sends no signals: the tests that send one are POSIX's, skipped here.
  void signal(int) {}
  pid_t pid() const { return process_ ? static_cast<pid_t>(::GetProcessId(process_)) : -1; }
  std::optional<int> wait_for(std::chrono::milliseconds limit) {
    if (!process_ || status_) return status_;
    if (::WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0) {
      DWORD code = 0;
      ::GetExitCodeProcess(process_, &code);
      status_ = static_cast<int>(code);
    }
    return status_;
  }

 private:
  HANDLE process_ = nullptr;
  std::optional<int> status_;
};

// A line told on descriptor 3 is POSIX's way alone (Xvfb's -displayfd): none here.
inline std::unique_ptr<Child> start_telling_line(const std::vector<std::string>&,
                                                 const std::vector<std::string>&, std::string&) {
  return nullptr;
}

// Whether a program is on the PATH, as itself or with .exe.
inline bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(';', start);
    if (end == std::string::npos) end = dirs.size();
    const std::filesystem::path p = std::filesystem::path(dirs.substr(start, end - start)) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec) ||
        std::filesystem::is_regular_file(p.string() + ".exe", ec))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kessamoor::testing
