// SPDX-License-Identifier: GPL-3.0-or-later
// The headless run's voice says its lines as the game's language says them.
#include "platform/host/speech/speech_track.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kessamoor {
namespace {

// Keeps what it was asked to say, and says each line as a short tone.
class ListeningVoice : public Voice {
 public:
  void say(std::string_view text, const std::function<bool(std::span<const float>)>& out) override {
    said.emplace_back(text);
    const std::vector<float> samples(480, 0.5f);
    out(samples);
  }
  std::vector<std::string> said;
};

TEST(SpeechTrack, SaysTheLinesInTheGamesLanguage) {
  const std::vector<TextMoment> moments = {
      {TextMoment::line, 0, "@8,1 *KESSAMOOR*"},
      {TextMoment::line, 30, "@0,19 Appuie sur une touche pour continuer."},
  };
  for (const auto& [language, name] : {std::pair{"fr", "Kessamour"}, {"en", "KESSAMOOR"}}) {
    ListeningVoice voice;
    SpeechTrack track(moments, voice, language);
    std::vector<float> block(4800);
    for (int i = 0; i < 100 && !track.done(); ++i) track.mix(block);
    EXPECT_TRUE(track.done()) << language;
    const std::vector<std::string> said = {name, "Appuie sur une touche pour continuer."};
    EXPECT_EQ(voice.said, said) << language;
  }
}

}  // namespace
}  // namespace kessamoor
