// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end scenarios: each tests/scenarios/NAME.script is played headless and its
// transcript and final state are checked against NAME.expect:
//   | TEXT        a transcript line, after the line matched before it
//   |= TEXT       the transcript line right after the line matched before it
//   !| TEXT       a line that must appear nowhere in the transcript
//   state N=V     a line the state dump must hold
//   status N      the run's status (default 0)
//   max-ticks N   the run's tick limit
//   # ...         a comment
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace kessamoor {
namespace {

namespace fs = std::filesystem;

// A scenario that runs away stops here and fails on its status.
constexpr uint32_t DEFAULT_MAX_TICKS = 200000;

const fs::path SCENARIO_DIR = fs::path(KESSAMOOR_SOURCE_DIR) / "tests" / "scenarios";

struct Expect {
  enum Kind { IN_ORDER, NEXT, NOWHERE, STATE };
  Kind kind;
  std::string text;
  int line;
};

struct Expectations {
  std::vector<Expect> checks;
  int status = 0;
  uint32_t max_ticks = DEFAULT_MAX_TICKS;
  std::string error;  // a line the runner cannot read
};

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string_view rtrim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The text after a marker: "| TEXT" gives TEXT, a bare "|" an empty line.
bool after_marker(std::string_view line, std::string_view marker, std::string& text) {
  if (!line.starts_with(marker)) return false;
  line.remove_prefix(marker.size());
  if (!line.empty() && line[0] != ' ') return false;
  text = line.empty() ? "" : std::string(line.substr(1));
  return true;
}

template <typename T>
bool number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

Expectations read_expectations(const std::string& text, const std::string& name) {
  Expectations e;
  std::istringstream in(text);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    std::string_view line = rtrim(raw);
    std::string t;
    if (line.empty() || line[0] == '#') continue;
    if (after_marker(line, "|=", t)) {
      e.checks.push_back({Expect::NEXT, t, n});
    } else if (after_marker(line, "|", t)) {
      e.checks.push_back({Expect::IN_ORDER, t, n});
    } else if (after_marker(line, "!|", t)) {
      e.checks.push_back({Expect::NOWHERE, t, n});
    } else if (line.starts_with("state ") && line.find('=') != std::string_view::npos) {
      e.checks.push_back({Expect::STATE, std::string(line.substr(6)), n});
    } else if (line.starts_with("status ") && number(line.substr(7), e.status)) {
    } else if (line.starts_with("max-ticks ") && number(line.substr(10), e.max_ticks)) {
    } else {
      e.error = name + ":" + std::to_string(n) + ": cannot read '" + std::string(line) + "'";
      break;
    }
  }
  return e;
}

// "line 7 '|= TEXT'": where in the .expect file, and what it says.
std::string describe(const Expect& x) {
  static constexpr const char* MARK[] = {"| ", "|= ", "!| ", "state "};
  return "line " + std::to_string(x.line) + " '" + MARK[x.kind] + x.text + "'";
}

// Every expectation the run does not meet, one a line.
std::string unmet(const Expectations& e, const HarnessResult& r) {
  std::string problems;
  const auto& lines = r.transcript;
  std::size_t next = 0;  // the transcript line after the last match
  for (const Expect& x : e.checks) {
    switch (x.kind) {
      case Expect::IN_ORDER: {
        auto it = std::find(lines.begin() + static_cast<long>(next), lines.end(), x.text);
        if (it == lines.end())
          problems += "  " + describe(x) + ": not found after transcript line " +
                      std::to_string(next) + "\n";
        else
          next = static_cast<std::size_t>(it - lines.begin()) + 1;
        break;
      }
      case Expect::NEXT:
        if (next < lines.size() && lines[next] == x.text)
          ++next;
        else
          problems += "  " + describe(x) + ": transcript line " + std::to_string(next + 1) +
                      " is something else\n";
        break;
      case Expect::NOWHERE:
        if (std::find(lines.begin(), lines.end(), x.text) != lines.end())
          problems += "  " + describe(x) + ": appears although it must not\n";
        break;
      case Expect::STATE:
        if (("\n" + r.state_dump).find("\n" + x.text + "\n") == std::string::npos)
          problems += "  " + describe(x) + ": not in the state dump\n";
        break;
    }
  }
  if (r.status != e.status)
    problems += "  status " + std::to_string(r.status) + ", expected " + std::to_string(e.status) +
                (r.error.empty() ? "" : " (" + r.error + ")") + "\n";
  return problems;
}

std::vector<std::string> scenario_names() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SCENARIO_DIR, ec))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, MeetsItsExpectations) {
  const std::string& name = GetParam();
  fs::path script = SCENARIO_DIR / (name + ".script");
  fs::path expect = SCENARIO_DIR / (name + ".expect");
  ASSERT_TRUE(fs::exists(expect)) << expect << " is missing";
  Expectations e = read_expectations(read_file(expect), expect.filename().string());
  ASSERT_EQ(e.error, "");
  HarnessResult r = run_headless(read_file(script), script.filename().string(),
                                 {KESSAMOOR_DATA_DIR, e.max_ticks, false, ""});
  std::string problems = unmet(e, r);
  if (problems.empty()) return;
  std::string transcript;
  for (std::size_t i = 0; i < r.transcript.size(); ++i)
    transcript += "  " + std::to_string(i + 1) + "\t" + r.transcript[i] + "\n";
  ADD_FAILURE() << name << " after " << r.ticks << " ticks:\n"
                << problems << "The transcript:\n"
                << transcript;
}

// Test names allow letters, digits and _ only.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Scenario, ::testing::ValuesIn(scenario_names()), test_name);

// A directory that went missing or lost its scripts would otherwise pass by
// running nothing.
TEST(Scenarios, ThereAreScenariosToRun) { EXPECT_GE(scenario_names().size(), 20u) << SCENARIO_DIR; }
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace
}  // namespace kessamoor
