// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's costs, for bench/run: starting espeak-ng, and the time to make one line
// of the game's text into 48 kHz samples (and to its first samples) beside how long
// the line takes to say. Prints "name: value" lines of medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/speech/voice.h"

extern "C" const kessamoor::VoiceEntry kessamoor_voice_entry;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Lines as the game writes them: window lines, a question, a list line, a page's.
constexpr const char* LINES[] = {
    "Nirra is going to the Paths.",         "Nirra still needs 40 points of food",
    "for her own energy this summer!",      "Do you want to build a lean-to in the",
    "clearing or tame the fox and live in", "the cave? (L or C)",
    "hatchet  slingshot  mirror  berries",  "What does Nirra want to pick up?",
    "Remember that Nirra needs to get",     "Nirra is thirsty!",
};

}  // namespace

int main() {
  const Clock::time_point start = Clock::now();
  std::string why;
  const std::unique_ptr<kessamoor::Voice> voice = kessamoor_voice_entry({}, why);
  const double start_ms = ms_since(start);
  if (!voice) {
    std::fprintf(stderr, "voice_bench: no voice: %s\n", why.c_str());
    return 1;
  }
  std::vector<double> made, first, said;
  for (int round = 0; round < 5; ++round)
    for (const char* line : LINES) {
      std::size_t samples = 0;
      double first_ms = 0;
      const Clock::time_point t = Clock::now();
      voice->say(line, [&](std::span<const float> s) {
        if (samples == 0) first_ms = ms_since(t);
        samples += s.size();
        return true;
      });
      made.push_back(ms_since(t));
      first.push_back(first_ms);
      said.push_back(static_cast<double>(samples) / 48.0);
    }
  std::printf("start: %.1f ms\n", start_ms);
  std::printf("line made: %.2f ms\n", median(made));
  std::printf("line worst: %.2f ms\n", *std::max_element(made.begin(), made.end()));
  std::printf("first samples: %.2f ms\n", median(first));
  std::printf("line said: %.0f ms\n", median(said));
}
