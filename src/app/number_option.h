// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's numbers, taken one way wherever a number option comes from
// (the command line, the page's address): a whole number within its range, and
// else what the option needs.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace kessamoor {

template <typename T>
bool parse_number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

// A number from `low` to `high` into `out`; else what the option needs, with the
// value that was given.
template <typename T>
std::string take_number(std::string_view value, T& out, std::type_identity_t<T> low,
                        std::type_identity_t<T> high, std::string needs) {
  if (parse_number(value, out) && out >= low && out <= high) return {};
  return needs + ", not '" + std::string(value) + "'";
}

inline std::string take_max_ticks_value(std::string_view value, uint32_t& out) {
  return take_number(value, out, 1, std::numeric_limits<uint32_t>::max(),
                     "--max-ticks needs a positive number of ticks");
}

}  // namespace kessamoor
