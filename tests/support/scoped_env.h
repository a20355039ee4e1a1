// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables set or unset for as long as a test needs them, and put
// back as they were afterwards, whatever the test did to them meanwhile.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/os/process.h"

namespace kessamoor::testing {

class ScopedEnv {
 public:
  // NAME set to the value, or unset for none.
  ScopedEnv(const std::string& name, const std::optional<std::string>& value) {
    keep(name);
    set_environment(name.c_str(), value ? value->c_str() : nullptr);
  }
  // Each of the names unset.
  explicit ScopedEnv(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      keep(name);
      set_environment(name, nullptr);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : kept_)
      set_environment(name.c_str(), value ? value->c_str() : nullptr);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void keep(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

}  // namespace kessamoor::testing
