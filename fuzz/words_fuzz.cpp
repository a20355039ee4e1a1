// SPDX-License-Identifier: GPL-3.0-or-later
// The typed object word fed arbitrary keys: raw scan codes arrive a few at a time
// whenever the game waits, sometimes in bursts that overflow the ring, with a key
// pushed back beforehand or not. read_word must end with the word a plain line
// editor makes of the keys it took, ask_object with an object or none, nothing
// may be drawn outside the text window, and no line may be longer than a row.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "fuzz_support.h"
#include "support/fake_platform.h"
#include "text/input.h"
#include "text/window.h"
#include "text/words.h"
#include "world/commands.h"
#include "world/objects.h"

namespace kessamoor::fuzz {
namespace {

constexpr int OUT_OF_KEYS = 9;

// The line editor as plainly as it can be said; nullopt while no word is done.
struct Editor {
  std::string word;
  std::optional<std::string> done;
  bool too_long = false;

  void key(int16_t k) {
    if (done) fail("a key after the word was done");
    if (k == 8) {
      if (!word.empty()) word.pop_back();
    } else if (k == 10 || k == 13) {
      done = word;
    } else if (k > 32) {
      if (word.size() == 20) {
        too_long = true;
        done = std::string();
      } else {
        word.push_back(static_cast<char>(k));
      }
    }
  }
};

struct Run {
  testing::FakePlatform platform;
  Game game{platform};
  std::vector<uint8_t> accepted;  // codes that went into the ring, in order
  std::vector<std::string> transcript;
};

// Whenever the game waits, the next few codes arrive.
void deliver(Run& run, FuzzedDataProvider& in) {
  if (in.remaining_bytes() == 0) throw ProgramEnd{OUT_OF_KEYS};
  const int n =
      in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 3) : in.ConsumeIntegralInRange(0, 90);
  for (int i = 0; i < n && in.remaining_bytes() > 0; ++i) {
    const auto code = in.ConsumeIntegral<uint8_t>();
    const bool room = run.game.keyboard.free_count > 0;
    keyboard_interrupt(run.game.keyboard, code);
    if (room) run.accepted.push_back(code);
  }
}

}  // namespace
}  // namespace kessamoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor;
  using namespace kessamoor::fuzz;
  FuzzedDataProvider in(data, size);
  auto run = std::make_unique<Run>();
  Game& g = run->game;
  const bool whole_question = in.ConsumeBool();
  const bool pushed = in.ConsumeBool();
  const auto pushed_key = lower_case(in.ConsumeIntegralInRange<int16_t>(1, 127));
  keyboard_install(g.keyboard);
  g.transcript = [&run](std::string_view line) { run->transcript.emplace_back(line); };
  run->platform.on_idle = [&run, &in](testing::FakePlatform&) { deliver(*run, in); };
  if (pushed) push_back_key(g, pushed_key);
  const Screen before = g.screen;

  WordBuffer word{};
  int16_t object = OBJ_NONE;
  int status = -1;  // -1: the word was finished
  try {
    if (whole_question) {
      object = ask_object(g, "What does Nirra want to pick up?");
    } else {
      read_word(g, "What does Nirra want to put down?", word);
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  }

  // The keys the game took: the pushed-back one, then every code it read.
  const std::size_t waiting = static_cast<std::size_t>(RING_SIZE - g.keyboard.free_count);
  check(waiting <= run->accepted.size(), "the ring holds only codes that went in");
  KeyModel model;
  model.installed = true;
  model.ring.assign(run->accepted.begin(),
                    run->accepted.end() - static_cast<std::ptrdiff_t>(waiting));
  Editor editor;
  bool restarted = false;
  if (pushed) editor.key(pushed_key);
  while (!model.ring.empty() && !editor.done) {
    const KeyModel::Read r = model.get_key();
    if (r.key != KEY_NONE) editor.key(lower_case(r.key));
    if (r.machine == KeyModel::Machine::RESTART) restarted = true;
  }
  check(model.ring.empty(), "no code is read after the word is done");

  if (status == -1) {
    check(editor.done.has_value(), "the word ends on Enter or the 21st letter only");
    if (!whole_question) {
      check(std::strlen(word.data()) <= 20, "a word of at most 20 letters");
      check(word.data() == *editor.done, "the word is the typed letters");
    } else {
      check(object >= OBJ_NONE && object <= OBJ_WATER, "an object 0..10 or none");
      if (editor.done->empty()) check(object == OBJ_NONE, "no word names nothing");
      if (object != OBJ_NONE) {
        bool named = false;
        for (const VocabularyRow& row : vocabulary)
          named |= row.object == object &&
                   std::strncmp(row.word.english, editor.done->c_str(), editor.done->size()) == 0 &&
                   editor.done->size() <= std::strlen(row.word.english);
        check(named, "the object is one whose word begins with the typed word");
      }
    }
  } else if (status == 0) {
    check(restarted && !editor.done, "only Ctrl+Alt+Del ends the word early");
  } else {
    check(status == OUT_OF_KEYS && !editor.done && !restarted,
          "waiting only while the word is open");
  }

  for (int y = 0; y < 168; ++y)
    for (int x = 0; x < SCREEN_WIDTH; x += 4)
      check(g.screen.memory[pixel_offset(x, y)] == before.memory[pixel_offset(x, y)],
            "the picture area is never written");
  for (const std::string& line : run->transcript) check(line.size() <= 40, "every line fits a row");
  check(g.cursor_col >= 0 && g.cursor_col <= 40 && g.cursor_row >= 0 && g.cursor_row < 25,
        "the cursor stays on the grid");
  return 0;
}
