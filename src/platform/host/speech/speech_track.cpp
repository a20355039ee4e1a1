// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/speech_track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/host/audio/speaker_render.h"

namespace kessamoor {

// Lays spoken lines into the speaker's stream, with the count of samples mixed as its only clock.
// Each mix call copies from the current line; when that runs out, the moments up to position_ go
// into the queue and its next line is made whole. Blocks must come in stream order, since
// position_ and a half-said line carry over.
SpeechTrack::SpeechTrack(std::span<const TextMoment> moments, Voice& voice, std::string language)
    : moments_(moments), voice_(voice), queue_(std::move(language)) {}

int64_t SpeechTrack::moment_sample(std::size_t i) const {
  return static_cast<int64_t>(std::floor(tick_to_sample(moments_[i].tick)));
}

void SpeechTrack::take_moments_until(int64_t sample) {
  while (next_moment_ < moments_.size() && moment_sample(next_moment_) <= sample)
    queue_.take(moments_[next_moment_++]);
}

bool SpeechTrack::start_next_line() {
  // Text changes that came while the last line was being said go in first, so a clear can still
  // drop lines that wait.
  take_moments_until(position_);
  std::optional<SpokenLine> line = queue_.next();
  if (!line) return false;
  line_.clear();
  line_at_ = 0;
  voice_.say(line->text, [this](std::span<const float> s) {
    line_.insert(line_.end(), s.begin(), s.end());
    return true;
  });
  ++lines_said_;
  return true;
}

bool SpeechTrack::done() const {
  return line_at_ == line_.size() && queue_.empty() && next_moment_ == moments_.size();
}

void SpeechTrack::mix(std::span<float> io) {
  block_.assign(io.size(), 0.0f);
  std::size_t i = 0;
  bool speaking = false;
  while (i < io.size()) {
    if (line_at_ == line_.size() && !start_next_line()) {
      // Silence until the next moment the text changes.
      const int64_t until = next_moment_ < moments_.size()
                                ? std::max(moment_sample(next_moment_), position_ + 1)
                                : position_ + static_cast<int64_t>(io.size() - i);
      // With 480 samples left and the next moment 1000 away, n is 480; the next call waits out the
      // other 520.
      const auto n = static_cast<std::size_t>(
          std::min<int64_t>(until - position_, static_cast<int64_t>(io.size() - i)));
      i += n;
      position_ += static_cast<int64_t>(n);
      continue;
    }
    const std::size_t n = std::min(io.size() - i, line_.size() - line_at_);
    std::copy_n(line_.begin() + static_cast<std::ptrdiff_t>(line_at_), n,
                block_.begin() + static_cast<std::ptrdiff_t>(i));
    line_at_ += n;
    i += n;
    position_ += static_cast<int64_t>(n);
    // One flag for the whole block: the speaker starts to duck at its first sample even if the
    // line begins later.
    speaking = true;
  }
  mixer_.mix(io, block_, speaking);
}

}  // namespace kessamoor
