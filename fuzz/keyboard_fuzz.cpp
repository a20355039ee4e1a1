// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard ring fed arbitrary streams of raw scan codes, single and in bursts
// far beyond its 64 slots, interleaved with every way the game reads and empties
// it: get_key, key_waiting, wait_key, forget_keys, clearing, removing and
// installing the driver. After every step the driver's record must agree with
// itself and with a plain model, and every key handed out must be the model's.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "core/game.h"
#include "fuzz_support.h"
#include "support/fake_platform.h"
#include "survival/survival.h"
#include "text/input.h"
#include "text/window.h"

namespace kessamoor::fuzz {
namespace {

struct Run {
  testing::FakePlatform platform;
  Game game{platform};
  KeyModel model;
  bool pushed = false;
  int16_t pushed_key = 0;
  int prints = 0;

  // The model's get_key; true when it restarts the machine.
  bool expect_get_key(int16_t actual) {
    const KeyModel::Read r = model.get_key();
    if (r.machine == KeyModel::Machine::PRINT) ++prints;
    check(actual == r.key, "get_key hands out the model's key");
    check(platform.screens_printed == prints, "the screen is printed exactly for Ctrl/Shift+PrtSc");
    return r.machine == KeyModel::Machine::RESTART;
  }

  // What wait_key would meet first: a key, a restart, or an empty ring (where it
  // would wait for ever).
  enum class Coming { KEY, RESTART, NOTHING };
  Coming coming() const {
    if (pushed) return Coming::KEY;
    KeyModel copy = model;
    while (!copy.ring.empty()) {
      const KeyModel::Read r = copy.get_key();
      if (r.key != KEY_NONE) return Coming::KEY;
      if (r.machine == KeyModel::Machine::RESTART) return Coming::RESTART;
    }
    return Coming::NOTHING;
  }
};

// One step; false once the machine has restarted.
bool step(Run& run, FuzzedDataProvider& in) {
  Game& g = run.game;
  switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0:
    case 1:
    case 2: {
      const auto code = in.ConsumeIntegral<uint8_t>();
      keyboard_interrupt(g.keyboard, code);
      run.model.arrive(code);
      break;
    }
    case 3: {  // a burst, as when the game is busy and keys pile up
      const int n = in.ConsumeIntegralInRange(1, 80);
      const auto code = in.ConsumeIntegral<uint8_t>();
      const bool same = in.ConsumeBool();  // a key held down repeats its code
      for (int i = 0; i < n; ++i) {
        const auto c = static_cast<uint8_t>(same ? code : code + i);
        keyboard_interrupt(g.keyboard, c);
        run.model.arrive(c);
      }
      break;
    }
    case 4:
    case 5: {
      int16_t key = 0;
      try {
        key = get_key(g);
      } catch (const ProgramEnd&) {
        check(run.expect_get_key(KEY_NONE), "only Ctrl+Alt+Del restarts");
        check(!g.keyboard.installed, "the driver is removed before the restart");
        return false;
      }
      check(!run.expect_get_key(key), "Ctrl+Alt+Del always restarts");
      check(key == KEY_NONE || (key >= 1 && key <= 127), "get_key gives a character or none");
      break;
    }
    case 6: {
      int16_t waiting = 0;
      try {
        waiting = key_waiting(g);
      } catch (const ProgramEnd&) {
        check(run.expect_get_key(KEY_NONE), "only Ctrl+Alt+Del restarts");
        return false;
      }
      const KeyModel::Read r = run.model.get_key();
      if (r.machine == KeyModel::Machine::PRINT) ++run.prints;
      check(r.machine != KeyModel::Machine::RESTART, "Ctrl+Alt+Del always restarts");
      if (r.key != KEY_NONE) {
        run.pushed = true;
        run.pushed_key = lower_case(r.key);
      }
      check(waiting == (run.pushed ? 1 : 0), "key_waiting says whether a key is held back");
      check(g.key_pushed_back == waiting && (!run.pushed || g.pushed_back_key == run.pushed_key),
            "the held-back key is the last one seen");
      break;
    }
    case 7: {
      const Run::Coming coming = run.coming();
      if (coming == Run::Coming::NOTHING) break;
      // wait_key idles once for every code that gives no key; never more.
      run.platform.max_idles = run.platform.idles + run.model.ring.size() + 1;
      int16_t key = 0;
      try {
        key = wait_key(g);
      } catch (const ProgramEnd& end) {
        check(end.status == 0 && coming == Run::Coming::RESTART,
              "wait_key restarts only for Ctrl+Alt+Del");
        return false;
      }
      check(coming == Run::Coming::KEY, "wait_key restarts for Ctrl+Alt+Del");
      int16_t expected = run.pushed_key;
      if (run.pushed) {
        run.pushed = false;
      } else {
        KeyModel::Read r;
        do {
          r = run.model.get_key();
          if (r.machine == KeyModel::Machine::PRINT) ++run.prints;
        } while (r.key == KEY_NONE);
        expected = lower_case(r.key);
      }
      check(key == expected, "wait_key hands out the held-back key, else the next one");
      check(key >= 1 && key <= 127 && !(key >= 'A' && key <= 'Z'),
            "wait_key's keys are lower case");
      break;
    }
    case 8:
      forget_keys(g);
      run.model.clear();
      run.pushed = false;
      break;
    case 9:
      keyboard_clear(g.keyboard);
      run.model.clear();
      break;
    case 10:
      keyboard_remove(g.keyboard);
      run.model.installed = false;
      break;
    default:
      keyboard_install(g.keyboard);
      run.model.installed = true;
      run.model.clear();
      break;
  }
  check_driver(g.keyboard, run.model);
  check(g.key_pushed_back == (run.pushed ? 1 : 0), "the pushed-back flag as the model");
  return true;
}

}  // namespace
}  // namespace kessamoor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kessamoor::fuzz;
  FuzzedDataProvider in(data, size);
  auto run = std::make_unique<Run>();
  run->game.target_kind = -1;
  kessamoor::keyboard_install(run->game.keyboard);
  run->model.installed = true;
  while (in.remaining_bytes() > 0 && step(*run, in)) {
  }
  return 0;
}
