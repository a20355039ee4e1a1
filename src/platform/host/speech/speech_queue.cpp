// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/speech/speech_queue.h"

#include <algorithm>
#include <charconv>

namespace kessamoor {

namespace {

constexpr std::size_t WINDOW_ROWS = 4;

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

SpeechQueue::Entry* SpeechQueue::pending(uint64_t id) {
  for (Entry& e : pending_)
    if (e.id == id) return &e;
  return nullptr;
}

void SpeechQueue::add(std::string text, uint32_t tick, bool page, bool kept) {
  const uint64_t id = next_id_++;
  (page ? page_ : window_).push_back({text, id});
  if (window_.size() > WINDOW_ROWS) window_.pop_front();
  // A blank line takes a row of the window but has nothing to say.
  if (!blank(text)) pending_.push_back({std::move(text), tick, id, page, kept});
}

void SpeechQueue::drop_unkept(bool page) {
  std::erase_if(pending_, [page](const Entry& e) { return e.page == page && !e.kept; });
}

void SpeechQueue::end_page() {
  drop_unkept(true);
  page_.clear();
  last_page_row_ = -1;
}

void SpeechQueue::line(std::string_view transcript_line, uint32_t tick) {
  if (const std::optional<Positioned> p = positioned(transcript_line)) {
    // The game writes a page from the top down: a row above the last begins a new one.
    if (p->row <= last_page_row_) end_page();
    last_page_row_ = p->row;
    add(std::string(p->text), tick, true, false);
    return;
  }
  if (!page_.empty()) end_page();
  std::string_view text = transcript_line;
  if (text.starts_with("> ")) text.remove_prefix(2);  // the word typed: said back
  add(std::string(text), tick, false, false);
}

void SpeechQueue::take(const TextMoment& moment) {
  switch (moment.kind) {
    case TextMoment::line:
      line(moment.text, moment.tick);
      break;
    case TextMoment::window_cleared:
      window_cleared();
      break;
    case TextMoment::question_asked:
      question_asked();
      break;
  }
}

void SpeechQueue::window_cleared() {
  drop_unkept(false);
  window_.clear();
}

void SpeechQueue::question_asked() {
  for (const ShownLine& shown : window_) {
    Entry* e = pending(shown.id);
    if (e == nullptr) continue;
    // The same question again while it still waits: the earlier showing says it.
    const bool again = std::any_of(pending_.begin(), pending_.end(), [e](const Entry& other) {
      return other.kept && other.id < e->id && other.text == e->text;
    });
    if (again)
      std::erase_if(pending_, [id = shown.id](const Entry& other) { return other.id == id; });
    else
      e->kept = true;
  }
}

void SpeechQueue::repeat_screen(uint32_t tick) {
  pending_.clear();
  const bool page = !page_.empty();
  for (const ShownLine& shown : page ? page_ : window_)
    if (!blank(shown.text)) pending_.push_back({shown.text, tick, shown.id, page, true});
}

std::optional<SpokenLine> SpeechQueue::next() {
  if (pending_.empty()) return std::nullopt;
  SpokenLine line{std::move(pending_.front().text), pending_.front().tick};
  pending_.pop_front();
  return line;
}

}  // namespace kessamoor
