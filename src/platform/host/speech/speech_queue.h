// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice says next. The game may write faster than a voice can speak: the
// lines wait here, in order, and only those a sighted player could not have read
// either are let go.
//  - A sighted reader reads the lines as they come, 25 characters a second: a line the
//    window lost to a clear, or a page line the next page or the window's text
//    replaced, before such a reader was through it, may be dropped.
//  - A question and the lines in the window with it are always said, whole, and so
//    is the word the player typed.
//  - A question shown again after a wrong key, while its first showing still waits,
//    is said once; a question asked again (after other text) is said again.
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
  std::string text;   // as the voice says it (spoken_form)
  uint32_t tick = 0;  // when it appeared (or when the repeat key asked for it)
};

class SpeechQueue {
 public:
  // The voice's language, for what it says of the game's marks and short forms.
  explicit SpeechQueue(std::string language = "en") : language_(std::move(language)) {}

  // A line as the transcript has it: window text, "@COL,ROW TEXT" for a page's
  // positioned text, "> WORD" for the word the player typed.
  void line(std::string_view transcript_line, uint32_t tick);
  void take(const TextMoment& moment);
  void window_cleared(uint32_t tick);
  void question_asked();
  // The screen of text again, instead of whatever still waits.
  void repeat_screen(uint32_t tick);
  void drop_all() { pending_.clear(); }
  // Lets go of any line that came after the first n still waiting.
  void keep_first(std::size_t n) {
    if (pending_.size() > n) pending_.resize(n);
  }

  // The voice is free: the line to say now.
  std::optional<SpokenLine> next();
  bool empty() const { return pending_.empty(); }
  std::size_t size() const { return pending_.size(); }

  // A sighted reader's pace: a quick adult's, so that what a child's reader would
  // read out is never dropped. The game's clock runs 1,193,182 / 65,536 ticks a second.
  static constexpr uint32_t CHARACTERS_A_SECOND = 25;
  static constexpr uint32_t reading_ticks(std::size_t characters) {
    return static_cast<uint32_t>((characters * 1193182 + CHARACTERS_A_SECOND * 65536 - 1) /
                                 (CHARACTERS_A_SECOND * 65536));
  }

 private:
  struct Entry {
    std::string text;
    uint32_t tick;
    uint64_t id;
    bool page;         // positioned text, not the window's
    bool kept;         // part of a question, or the word typed: never dropped
    uint32_t read_by;  // when a sighted reader is through it
  };
  struct ShownLine {
    std::string text;
    uint64_t id;
  };

  void add(std::string text, uint32_t tick, bool page, bool kept);
  void end_page(uint32_t tick);
  void drop_unread(bool page, uint32_t tick);
  bool waits(uint64_t id) const;

  std::string language_;
  std::deque<Entry> pending_;
  uint64_t next_id_ = 1;
  // What the screen shows: the window's last four lines, and the page's text.
  std::deque<ShownLine> window_;
  std::deque<ShownLine> page_;
  int last_page_row_ = -1;
  // When the sighted reader is through what has been shown.
  uint32_t reader_free_ = 0;
  // The window's lines since the last question, and those before it: the same lines
  // again, with nothing else between, are the question shown again after a wrong key.
  // Only the last few are held (a long game of wrong keys shows lines without end);
  // more than that between two questions is no question shown again.
  std::deque<std::string> since_question_;
  std::deque<std::string> last_question_;
  bool since_question_cut_ = false;
  std::vector<uint64_t> question_ids_;  // the window's lines at the showing to be said
};

}  // namespace kessamoor
