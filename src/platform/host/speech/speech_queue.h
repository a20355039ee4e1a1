// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice says next. The game may write faster than a voice can speak: the
// lines wait here, in order, and a few that a child no longer needs are let go.
//  - A question and the lines in the window with it are always said, whole.
//  - Lines the window lost to a clear before the voice reached them may be dropped,
//    and so may the rest of a page of text (the title, the hints) once the next page
//    or the window's text has replaced it.
//  - A question shown again (a wrong key) while its first showing still waits is said once.
// The repeat key says the screen of text again. No clock here: the window's voice
// and the headless renderer each decide when the voice is free.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kessamoor {

// What the game's text did, and at which tick: the voice's whole input.
struct TextMoment {
  enum Kind : uint8_t { line, window_cleared, question_asked };
  Kind kind = line;
  uint32_t tick = 0;
  std::string text;  // a line, as the transcript has it
};

struct SpokenLine {
  std::string text;
  uint32_t tick = 0;  // when it appeared (or when the repeat key asked for it)
};

class SpeechQueue {
 public:
  // A line as the transcript has it: window text, "@COL,ROW TEXT" for a page's
  // positioned text, "> WORD" for the word the player typed.
  void line(std::string_view transcript_line, uint32_t tick);
  void take(const TextMoment& moment);
  void window_cleared();
  void question_asked();
  // The screen of text again, instead of whatever still waits.
  void repeat_screen(uint32_t tick);
  void drop_all() { pending_.clear(); }

  // The voice is free: the line to say now.
  std::optional<SpokenLine> next();
  bool empty() const { return pending_.empty(); }

 private:
  struct Entry {
    std::string text;
    uint32_t tick;
    uint64_t id;
    bool page;  // positioned text, not the window's
    bool kept;  // part of a question: never dropped
  };
  struct ShownLine {
    std::string text;
    uint64_t id;
  };

  void add(std::string text, uint32_t tick, bool page, bool kept);
  void end_page();
  void drop_unkept(bool page);
  Entry* pending(uint64_t id);

  std::deque<Entry> pending_;
  uint64_t next_id_ = 1;
  // What the screen shows: the window's last four lines, and the page's text.
  std::deque<ShownLine> window_;
  std::deque<ShownLine> page_;
  int last_page_row_ = -1;
};

}  // namespace kessamoor
