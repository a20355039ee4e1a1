// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/speech_queue.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/host/speech/pronunciation.h"

namespace kessamoor {

namespace {

constexpr std::size_t WINDOW_ROWS = 4;
// The most lines a question shown again can have: far more than the window holds.
constexpr std::size_t MOST_QUESTION_LINES = 64;

struct Positioned {
  int row = 0;
  std::string_view text;
};

// "@COL,ROW TEXT": text the game placed on the screen outside the window.
std::optional<Positioned> positioned(std::string_view line) {
  if (line.size() < 5 || line[0] != '@') return std::nullopt;
  const char* end = line.data() + line.size();
  int col = 0, row = 0;
  auto [after_col, ec1] = std::from_chars(line.data() + 1, end, col);
  if (ec1 != std::errc{} || after_col == end || *after_col != ',') return std::nullopt;
  auto [after_row, ec2] = std::from_chars(after_col + 1, end, row);
  if (ec2 != std::errc{} || after_row == end || *after_row != ' ') return std::nullopt;
  return Positioned{row, line.substr(static_cast<std::size_t>(after_row + 1 - line.data()))};
}

bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

bool SpeechQueue::waits(uint64_t id) const {
  return std::any_of(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
}

void SpeechQueue::add(std::string text, uint32_t tick, bool page, bool kept) {
  const uint64_t id = next_id_++;
  (page ? page_ : window_).push_back({text, id});
  if (window_.size() > WINDOW_ROWS) window_.pop_front();
  // A blank line takes a row of the window but has nothing to say.
  if (blank(text)) return;
  reader_free_ = std::max(reader_free_, tick) + reading_ticks(text.size());
  pending_.push_back({std::move(text), tick, id, page, kept, reader_free_});
}

// What the screen no longer shows before a reader was through it goes; the
// reader goes on with what comes next.
void SpeechQueue::drop_unread(bool page, uint32_t tick) {
  std::erase_if(pending_, [page, tick](const Entry& e) {
    return e.page == page && !e.kept && e.read_by > tick;
  });
  reader_free_ = std::min(reader_free_, tick);
}

void SpeechQueue::end_page(uint32_t tick) {
  drop_unread(true, tick);
  page_.clear();
  last_page_row_ = -1;
  last_question_.clear();
}

void SpeechQueue::line(std::string_view transcript_line, uint32_t tick) {
  if (const std::optional<Positioned> p = positioned(transcript_line)) {
    // The game writes a page from the top down: a row above the last begins a new one.
    if (p->row <= last_page_row_) end_page(tick);
    last_page_row_ = p->row;
    last_question_.clear();
    add(std::string(p->text), tick, true, false);
    return;
  }
  if (!page_.empty()) end_page(tick);
  since_question_.emplace_back(transcript_line);
  if (since_question_.size() > MOST_QUESTION_LINES) {
    since_question_.pop_front();
    since_question_cut_ = true;
  }
  // The word typed, said back to the player whatever the window does next.
  const bool typed = transcript_line.starts_with("> ");
  if (typed) transcript_line.remove_prefix(2);
  add(std::string(transcript_line), tick, false, typed);
}

void SpeechQueue::take(const TextMoment& moment) {
  switch (moment.kind) {
    case TextMoment::line:
      line(moment.text, moment.tick);
      break;
    case TextMoment::window_cleared:
      window_cleared(moment.tick);
      break;
    case TextMoment::question_asked:
      question_asked();
      break;
  }
}

void SpeechQueue::window_cleared(uint32_t tick) {
  drop_unread(false, tick);
  window_.clear();
  since_question_.clear();
  since_question_cut_ = false;
  last_question_.clear();
}

void SpeechQueue::question_asked() {
  const std::deque<std::string> lines = std::exchange(since_question_, {});
  const bool cut = std::exchange(since_question_cut_, false);
  const bool again = !cut && !lines.empty() && last_question_.size() >= lines.size() &&
                     std::equal(lines.begin(), lines.end(),
                                last_question_.end() - static_cast<std::ptrdiff_t>(lines.size()));
  last_question_ = lines;
  const auto showing = [this](std::size_t n) {
    return std::vector<uint64_t>(
        question_ids_.end() - static_cast<std::ptrdiff_t>(std::min(n, question_ids_.size())),
        question_ids_.end());
  };
  if (again) {
    const std::vector<uint64_t> first = showing(lines.size());
    if (std::any_of(first.begin(), first.end(), [this](uint64_t id) { return waits(id); })) {
      // Its first showing is still to be said: this one goes.
      const std::size_t n = std::min(lines.size(), window_.size());
      for (auto it = window_.end() - static_cast<std::ptrdiff_t>(n); it != window_.end(); ++it)
        std::erase_if(pending_, [id = it->id](const Entry& e) { return e.id == id; });
      return;
    }
  }
  question_ids_.clear();
  for (const ShownLine& shown : window_) {
    question_ids_.push_back(shown.id);
    for (Entry& e : pending_)
      if (e.id == shown.id) e.kept = true;
  }
}

void SpeechQueue::repeat_screen(uint32_t tick) {
  pending_.clear();
  const bool page = !page_.empty();
  for (const ShownLine& shown : page ? page_ : window_)
    if (!blank(shown.text)) pending_.push_back({shown.text, tick, shown.id, page, true, tick});
}

std::optional<SpokenLine> SpeechQueue::next() {
  if (pending_.empty()) return std::nullopt;
  SpokenLine line{spoken_form(pending_.front().text, language_), pending_.front().tick};
  pending_.pop_front();
  return line;
}

}  // namespace kessamoor
