// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of keys from arbitrary text. Whatever the text, the reader either gives
// steps that the typist can deliver (every press released again, waits without
// keys, lines in order) or one error naming the file and a line of it; and the
// same script with DOS line ends reads the same.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/host/keep/script.h"

namespace kessamoor::fuzz {
namespace {

constexpr std::string_view NAME = "fuzz.script";

void check_steps(const Script& s, int lines) {
  int last = 0;
  for (const ScriptStep& step : s.steps) {
    check(step.line >= last && step.line >= 1 && step.line <= lines, "steps in line order");
    last = step.line;
    if (step.kind == ScriptStep::WAIT || step.kind == ScriptStep::AT) {
      check(step.codes.empty(), "a wait puts no key in the ring");
      continue;
    }
    check(!step.codes.empty(), "a key step has keys");
    // Every key goes down before it comes up, and comes up again.
    std::map<uint8_t, int> down;
    for (const uint8_t code : step.codes) {
      const auto key = static_cast<uint8_t>(code & 0x7F);
      if (code & 0x80) {
        check(down[key] > 0, "a key comes up only after it went down");
        --down[key];
      } else {
        ++down[key];
      }
    }
    for (const auto& [key, n] : down) check(n == 0, "every key that goes down comes up");
  }
}

bool same_steps(const Script& a, const Script& b) {
  if (a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    const ScriptStep &x = a.steps[i], &y = b.steps[i];
    if (x.kind != y.kind || x.codes != y.codes || x.ticks != y.ticks || x.line != y.line)
      return false;
  }
  return true;
}

}  // namespace
}  // namespace kessamoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor;
  using namespace kessamoor::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const Script s = parse_script(text, NAME);
  if (s.ok()) {
    check_steps(s, lines);
  } else {
    check(s.steps.empty(), "a script with an error has no steps");
    const std::string prefix = std::string(NAME) + ":";
    check(s.error.starts_with(prefix), "the error names the file");
    const int line = std::atoi(s.error.c_str() + prefix.size());
    check(line >= 1 && line <= lines, "the error names a line of the file");
    check(s.error.find('\n') == std::string::npos, "the error is one line");
  }

  // The same lines ended by CR LF (a carriage return inside a line stays put).
  if (text.find('\r') == std::string_view::npos) {
    std::string dos;
    for (const char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Script d = parse_script(dos, NAME);
    check(d.ok() == s.ok() && d.error == s.error && same_steps(d, s),
          "a script reads the same with CR LF line ends");
  }
  return 0;
}
