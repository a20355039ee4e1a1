// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window's keyboard and clock, driven by injected events on SDL's dummy
// display: which scan codes reach the ring for the keys of US, AZERTY and QWERTZ
// layouts, the window's own keys, and closing the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "keyboard/keyboard.h"
#include "platform/host/os/process.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kessamoor {
namespace {

struct KeyCase {
  const char* layout;
  SDL_Scancode position;
  SDL_Keycode sym;
  std::optional<uint8_t> scan;
};

TEST(SdlKeys, LettersByLayoutAndOtherKeysByPosition) {
  const KeyCase cases[] = {
      {"US", SDL_SCANCODE_A, 'a', 0x1E},
      {"US", SDL_SCANCODE_SLASH, '/', 0x35},
      {"AZERTY", SDL_SCANCODE_Q, 'a', 0x1E},
      {"AZERTY", SDL_SCANCODE_A, 'q', 0x10},
      {"AZERTY", SDL_SCANCODE_W, 'z', 0x2C},
      {"AZERTY", SDL_SCANCODE_Z, 'w', 0x11},
      {"AZERTY", SDL_SCANCODE_SEMICOLON, 'm', 0x32},
      {"AZERTY", SDL_SCANCODE_M, ',', 0x33},
      {"AZERTY", SDL_SCANCODE_1, '&', 0x02},   // the digit row gives digits
      {"AZERTY", SDL_SCANCODE_2, 0xE9, 0x03},  // é
      {"QWERTZ", SDL_SCANCODE_Y, 'z', 0x2C},
      {"QWERTZ", SDL_SCANCODE_Z, 'y', 0x15},
      {"QWERTZ", SDL_SCANCODE_MINUS, 0xDF, 0x0C},      // ß: the key in that place
      {"QWERTZ", SDL_SCANCODE_SEMICOLON, 0xF6, 0x27},  // ö
      {"QWERTZ", SDL_SCANCODE_RIGHTBRACKET, '+', 0x0D},
      {"any", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x01},
      {"any", SDL_SCANCODE_RETURN, SDLK_RETURN, 0x1C},
      {"any", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x1C},
      {"any", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x0E},
      {"any", SDL_SCANCODE_TAB, SDLK_TAB, 0x0F},
      {"any", SDL_SCANCODE_SPACE, ' ', 0x39},
      {"any", SDL_SCANCODE_UP, SDLK_UP, 0x48},
      {"any", SDL_SCANCODE_LEFT, SDLK_LEFT, 0x4B},
      {"any", SDL_SCANCODE_F1, SDLK_F1, 0x3B},
      {"any", SDL_SCANCODE_F10, SDLK_F10, 0x44},
      {"any", SDL_SCANCODE_KP_7, SDLK_KP_7, 0x47},
      {"any", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0x53},
      {"any", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0x37},
      {"any", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x2A},
      {"any", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0x36},
      {"any", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x1D},
      {"any", SDL_SCANCODE_RALT, SDLK_RALT, 0x38},
      {"any", SDL_SCANCODE_F13, SDLK_F13, std::nullopt},
      {"any", SDL_SCANCODE_LGUI, SDLK_LGUI, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.position;
    key.sym = c.sym;
    EXPECT_EQ(scan_for_sdl_key(key), c.scan) << c.layout << " " << SDL_GetScancodeName(c.position);
  }
}

// A window on SDL's dummy display, with the game's keyboard attached.
class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override { open(false); }
  void open(bool recording, std::function<void(Setting, int)> remember = {},
            ReadAloud* read_aloud = nullptr) {
    platform.reset();
    kessamoor::set_environment("SDL_VIDEODRIVER", "dummy");
    kessamoor::set_environment("SDL_AUDIODRIVER", "dummy");
    WindowOptions options;
    options.scale = 3;
    if (recording) options.record = &recorded;
    options.remember = std::move(remember);
    options.read_aloud = read_aloud;
    platform = std::make_unique<SdlPlatform>(options);
    platform->attach(screen, keyboard);
    keyboard_install(keyboard);
  }

  static void push_key(bool down, SDL_Scancode position, SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                       bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = position;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  std::vector<uint8_t> ring() {
    std::vector<uint8_t> codes;
    for (int16_t c; (c = keyboard_read_scan(keyboard)) != KEY_NONE;)
      codes.push_back(static_cast<uint8_t>(c));
    return codes;
  }

  Screen screen;
  KeyboardDriver keyboard;
  std::ostringstream recorded;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlWindow, KeyEventsReachTheRingAsPressAndRelease) {
  // Shift + the key an AZERTY player reads as A.
  push_key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  push_key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, true);  // auto-repeat of Shift
  push_key(true, SDL_SCANCODE_Q, 'a', KMOD_LSHIFT);
  push_key(true, SDL_SCANCODE_Q, 'a', KMOD_LSHIFT, true);  // a held down repeats
  push_key(false, SDL_SCANCODE_Q, 'a', KMOD_LSHIFT);
  push_key(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  // A QWERTZ y, and an arrow.
  push_key(true, SDL_SCANCODE_Z, 'y');
  push_key(false, SDL_SCANCODE_Z, 'y');
  push_key(true, SDL_SCANCODE_DOWN, SDLK_DOWN);
  push_key(false, SDL_SCANCODE_DOWN, SDLK_DOWN);
  platform->idle();
  EXPECT_EQ(ring(), (std::vector<uint8_t>{0x2A, 0x1E, 0x1E, 0x9E, 0xAA, 0x15, 0x95, 0x50, 0xD0}));
}

TEST_F(SdlWindow, FullScreenAndScreenshotKeysNeverReachTheGame) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' Pictures folder is its own known folder, which a test cannot point "
                  "elsewhere";
#endif
  testing::TempDir d, elsewhere;
  // The screenshots go home (no Pictures folder here), not where the program started.
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  const testing::ScopedEnv home("HOME", d.path().string());
  const testing::ScopedEnv config("XDG_CONFIG_HOME", (d / "config").string());
  auto full_screen = [this] {
    return (SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  push_key(true, SDL_SCANCODE_LALT, SDLK_LALT);
  push_key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  push_key(false, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  push_key(false, SDL_SCANCODE_LALT, SDLK_LALT);
  platform->idle();
  EXPECT_TRUE(full_screen());
  push_key(true, SDL_SCANCODE_F11, SDLK_F11);
  push_key(false, SDL_SCANCODE_F11, SDLK_F11);
  platform->idle();
  EXPECT_FALSE(full_screen());
  push_key(true, SDL_SCANCODE_F12, SDLK_F12);
  push_key(false, SDL_SCANCODE_F12, SDLK_F12);
  platform->idle();
  // Alt went down and came up again: the game is not left with Alt held.
  EXPECT_EQ(ring(), (std::vector<uint8_t>{0x38, 0xB8}));
  EXPECT_EQ(keyboard_modifiers(keyboard), 0);
  EXPECT_TRUE(std::filesystem::exists(d / "kessamoor-0001.png"));
  EXPECT_EQ(platform->notice(), "Saved as kessamoor-0001.png") << "shown over the picture";
  platform->print_screen();
  EXPECT_TRUE(std::filesystem::exists(d / "kessamoor-0002.png"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  std::filesystem::current_path(started_in);
}

// Pause, F5 and F1 hold the game in the pass it was in until any key: the clock
// stands still meanwhile, neither the panel's key nor the one that closes it
// reaches the game, and Shift let go under the panel does, so that it is not held.
TEST_F(SdlWindow, APanelStopsTheClockUntilAnyKeyAndKeepsItsKeys) {
  using namespace std::chrono;
  struct Case {
    SDL_Scancode key;
    SDL_Keycode sym;
    Overlay::Held shows;
  };
  for (const Case& c : {Case{SDL_SCANCODE_PAUSE, SDLK_PAUSE, Overlay::Held::paused},
                        Case{SDL_SCANCODE_F5, SDLK_F5, Overlay::Held::paused},
                        Case{SDL_SCANCODE_F1, SDLK_F1, Overlay::Held::help}}) {
    const char* name = SDL_GetScancodeName(c.key);
    push_key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    push_key(true, c.key, c.sym, KMOD_LSHIFT);
    push_key(false, c.key, c.sym, KMOD_LSHIFT);
    std::thread player([] {
      std::this_thread::sleep_for(1500ms);
      push_key(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
      push_key(true, SDL_SCANCODE_X, 'x');
      push_key(false, SDL_SCANCODE_X, 'x');
    });
    const uint32_t before = platform->ticks();
    const auto start = steady_clock::now();
    platform->idle();
    const auto held = steady_clock::now() - start;
    const uint32_t after = platform->ticks();
    player.join();
    EXPECT_GE(held, 1400ms) << name << " did not hold the game";
    EXPECT_LE(after - before, 1u) << name << ": the clock went on under the panel";
    EXPECT_EQ(platform->held(), Overlay::Held::none) << name;
    EXPECT_EQ(ring(), (std::vector<uint8_t>{0x2A, 0xAA})) << name;
  }
}

// A window put away pauses the game by itself; one that only lost the keyboard
// to another does not.
TEST_F(SdlWindow, AWindowPutAwayPausesAndOneLeftForAnotherDoesNot) {
  using namespace std::chrono;
  auto window_event = [](SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  auto start = steady_clock::now();
  platform->idle();
  // A pass is a tick at most; a hold would last until a key, which never comes.
  // The bound leaves room for a busy machine's late wake-up.
  EXPECT_LT(steady_clock::now() - start, 2s) << "held for a lost focus";
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    window_event(away);
    std::thread player([] {
      std::this_thread::sleep_for(800ms);
      push_key(true, SDL_SCANCODE_SPACE, ' ');
      push_key(false, SDL_SCANCODE_SPACE, ' ');
    });
    start = steady_clock::now();
    platform->idle();
    player.join();
    EXPECT_GE(steady_clock::now() - start, 700ms) << "not paused by " << int{away};
    EXPECT_EQ(ring(), std::vector<uint8_t>{});
  }
}

TEST_F(SdlWindow, TheMuteKeyTurnsTheSoundOffAndOnNeverReachesTheGameAndIsRemembered) {
  std::vector<std::pair<Setting, int>> remembered;
  open(false, [&remembered](Setting s, int v) { remembered.emplace_back(s, v); });
  for (const char* shown : {"Sound off", "Sound on"}) {
    push_key(true, SDL_SCANCODE_F4, SDLK_F4);
    push_key(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_NONE, true);  // held: once
    push_key(false, SDL_SCANCODE_F4, SDLK_F4);
    platform->idle();
    EXPECT_EQ(platform->notice(), shown);
  }
  EXPECT_EQ(ring(), std::vector<uint8_t>{});
  EXPECT_EQ(remembered,
            (std::vector<std::pair<Setting, int>>{{Setting::MUTE, 1}, {Setting::MUTE, 0}}));
}

// F2 and F3 say over the picture what they did, as F4 does, and never reach the game.
TEST_F(SdlWindow, TheReadAloudKeysShowWhatTheyDid) {
  struct Silent : Voice {
    void say(std::string_view, const std::function<bool(std::span<const float>)>&) override {}
  };
  ReadAloud read_aloud({}, false, [](const VoiceSettings&, std::string&) {
    return std::unique_ptr<Voice>(std::make_unique<Silent>());
  });
  std::vector<std::pair<Setting, int>> remembered;
  open(
      false, [&remembered](Setting s, int v) { remembered.emplace_back(s, v); }, &read_aloud);
  const struct {
    SDL_Scancode key;
    SDL_Keycode sym;
    const char* shown;
  } keys[] = {{SDL_SCANCODE_F3, SDLK_F3, "Reading aloud"},  // once, while off
              {SDL_SCANCODE_F2, SDLK_F2, "Reading aloud"},
              {SDL_SCANCODE_F2, SDLK_F2, "Not reading aloud"}};
  for (const auto& k : keys) {
    push_key(true, k.key, k.sym);
    push_key(false, k.key, k.sym);
    platform->idle();
    EXPECT_EQ(platform->notice(), k.shown);
  }
  EXPECT_EQ(ring(), std::vector<uint8_t>{});
  EXPECT_EQ(remembered, (std::vector<std::pair<Setting, int>>{{Setting::READ_ALOUD, 1},
                                                              {Setting::READ_ALOUD, 0}}));
  platform.reset();  // before the voice it mixes
}

// A window resized by hand is remembered by the whole multiple it holds, once the
// drag has settled, and only when that multiple is another than the window's.
TEST_F(SdlWindow, AResizedWindowIsRememberedByItsWholeMultipleOnceItSettles) {
  using namespace std::chrono_literals;
  std::vector<std::pair<Setting, int>> remembered;
  open(false, [&remembered](Setting s, int v) { remembered.emplace_back(s, v); });
  auto resize = [this](int w, int h) {
    SDL_SetWindowSize(platform->window(), w, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = w;
    e.window.data2 = h;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  // Opened at 3 (960x720 at 4:3): a drag through 4 back to another size at 3.
  resize(1300, 1000);
  platform->idle();
  resize(1000, 740);
  platform->idle();
  std::this_thread::sleep_for(600ms);
  platform->idle();
  EXPECT_EQ(remembered, (std::vector<std::pair<Setting, int>>{}));
  resize(1300, 1000);  // 4 wide and 4 high
  platform->idle();
  EXPECT_EQ(remembered, (std::vector<std::pair<Setting, int>>{})) << "saved before it settled";
  std::this_thread::sleep_for(600ms);
  platform->idle();
  resize(700, 1000);  // 2 wide: the narrower side rules
  platform->idle();
  std::this_thread::sleep_for(600ms);
  platform->idle();
  EXPECT_EQ(remembered,
            (std::vector<std::pair<Setting, int>>{{Setting::SCALE, 4}, {Setting::SCALE, 2}}));
  EXPECT_EQ(platform->scale(), 2);
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheProgram) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  try {
    platform->idle();
    FAIL() << "idle() returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST_F(SdlWindow, ClosingEndsALongWaitAtOnce) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point closed;
  std::thread closer([&closed] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    closed = Clock::now();
    SDL_PushEvent(&quit);
  });
  Clock::time_point ended;
  try {
    // A pause of ten seconds, as the game's waits are: idle() until the clock says so.
    for (uint32_t t0 = platform->ticks(); platform->ticks() - t0 < 182;) platform->idle();
  } catch (const ProgramEnd&) {
    ended = Clock::now();
  }
  closer.join();
  ASSERT_NE(ended, Clock::time_point{}) << "the wait was not ended";
  // Within the tick it was closed in, less than a tenth of a second when the
  // machine is idle; a second leaves a busy machine room and is still a tenth of
  // the wait.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - closed).count(), 1000);
}

TEST_F(SdlWindow, ClockStartsNearZeroAndIdleSleepsToTheNextTick) {
  EXPECT_LE(platform->ticks(), 1u);
  auto begin = std::chrono::steady_clock::now();
  uint32_t t0 = platform->ticks();
  int passes = 0;
  while (platform->ticks() - t0 < 5) {
    platform->idle();
    ++passes;
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  begin);
  // About one pass a tick (a few more where the window's own events woke it), not
  // a busy loop; and five tick changes take four to five ticks of 54.9 ms, never
  // less, and not much more however late a busy machine wakes the sleeper.
  EXPECT_LE(passes, 10);
  EXPECT_GE(ms.count(), 4 * 54);
  EXPECT_LE(ms.count(), 5 * 55 + 500);
}

TEST_F(SdlWindow, RecordingCountsPassesAndWritesEachPress) {
  open(true);
  EXPECT_EQ(platform->ticks(), 0u);
  platform->idle();
  platform->idle();
  push_key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  push_key(true, SDL_SCANCODE_Q, 'a', KMOD_LSHIFT);
  push_key(false, SDL_SCANCODE_Q, 'a', KMOD_LSHIFT);
  push_key(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
  platform->frame();  // keys seen while a movement is shown wait for the next pass
  EXPECT_EQ(ring(), std::vector<uint8_t>{});
  platform->idle();
  EXPECT_EQ(platform->ticks(), 3u);
  EXPECT_EQ(ring(), (std::vector<uint8_t>{0x2A, 0x1E, 0x9E, 0xAA}));
  push_key(true, SDL_SCANCODE_SEMICOLON, ';');
  push_key(false, SDL_SCANCODE_SEMICOLON, ';');
  platform->idle();
  platform->idle();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(platform->idle(), ProgramEnd);
  EXPECT_EQ(recorded.str(),
            "# keys as the player pressed them, at the tick they came\n"
            "at 3\nkey shift+a\nat 4\nkeys ;\nwait 1\n");
}

TEST_F(SdlWindow, ARecordedKeyEndsItsPassAtOnceButTheClockKeepsToTheRealOne) {
  using Clock = std::chrono::steady_clock;
  const auto ms_since = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
  };
  open(true);
  // A key at the start of a tick (the pass before waits for one) ends its pass at
  // once, not 55 ms on at the tick's end: the quickest of three, so that one late
  // wake-up on a busy machine does not count.
  auto begin = Clock::now();
  int64_t quickest = 1000;
  for (int i = 0; i < 3; ++i) {
    platform->idle();
    push_key(true, SDL_SCANCODE_A, 'a');
    push_key(false, SDL_SCANCODE_A, 'a');
    begin = Clock::now();
    platform->idle();
    quickest = std::min<int64_t>(quickest, ms_since(begin));
    EXPECT_EQ(ring(), (std::vector<uint8_t>{0x1E, 0x9E})) << "key " << i;
  }
  EXPECT_LT(quickest, 25) << "the key waited for the end of its tick";
  // Twenty keys typed at once go in one a pass, a pass a tick: the clock does not
  // run ahead of the real one however fast the keys come.
  for (int i = 0; i < 20; ++i) {
    push_key(true, SDL_SCANCODE_A, 'a');
    push_key(false, SDL_SCANCODE_A, 'a');
  }
  begin = Clock::now();
  for (int i = 0; i < 20; ++i) {
    platform->idle();
    EXPECT_EQ(ring(), (std::vector<uint8_t>{0x1E, 0x9E})) << "pass " << i;
  }
  EXPECT_EQ(platform->ticks(), 26u);
  EXPECT_GE(ms_since(begin), 18 * 54);
}

}  // namespace
}  // namespace kessamoor

namespace kessamoor {
namespace {

TEST(SdlDisplay, NoDisplayIsRefusedRatherThanDrawnNowhere) {
  // Without a display SDL would fall back on a driver that shows nothing. (A machine
  // with a graphics device may open one on its console instead.)
#ifdef _WIN32
  GTEST_SKIP() << "a Windows program always has the desktop to open a window on";
#endif
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine has a console display";
  const testing::ScopedEnv no_display({"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"});
  kessamoor::set_environment("SDL_AUDIODRIVER", "dummy");
  try {
    SdlPlatform platform{WindowOptions{}};
    FAIL() << "a window opened with no display";
  } catch (const StartupError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot open a window: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("(use --script for a headless run)"), std::string::npos);
  }
}

TEST(SdlDisplay, OpeningTheWindowLeavesTheEnvironmentAsItWas) {
  // The window opens without the compose table and, with no session bus, without
  // D-Bus; what it sets for that must not reach anything started later.
  const testing::ScopedEnv saved({"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"});
  kessamoor::set_environment("SDL_VIDEODRIVER", "dummy");
  kessamoor::set_environment("SDL_AUDIODRIVER", "dummy");
  kessamoor::set_environment("XCOMPOSEFILE", "/home/player/.XCompose");
  {
    const SdlPlatform platform{WindowOptions{}};
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  }
}

}  // namespace
}  // namespace kessamoor
