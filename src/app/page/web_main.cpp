// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program. Played by a person, the game runs on the browser's clock;
// given a script (the page's ?script=URL), it plays the script on the virtual
// clock exactly as a headless --script run does, showing its screen as it goes.
// A game played by a person is kept in the browser's storage as the window keeps
// it, and a reloaded page goes on with it (--new: a new game; --unkept: this page
// keeps nothing, as another page of the game is keeping it).
//   kessamoor [--script FILE --name NAME [--max-ticks N]] [--transcript] [--new] [--unkept]
#include <emscripten.h>

#include <array>
#include <charconv>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/kept/kept_run.h"
#include "app/number_option.h"
#include "core/game.h"
#include "flow/flow.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/keep/journal_keeper.h"
#include "platform/host/keep/script.h"
#include "platform/host/speech/speech_queue.h"
#include "platform/host/speech/text_follow.h"
#include "platform/web/web_journal.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "text/catalogue.h"

namespace kessamoor {

namespace {

// Where the page puts the picture files before the game starts.
constexpr const char* DATA_DIR = "/data";

struct WebArgs {
  std::string script, name;
  uint32_t max_ticks = 0;
  std::string error;  // what the command line would say of the options, if wrong
  bool transcript = false;
  bool new_game = false;
  bool unkept = false;
  std::string language;  // the page's choice for a new game: en, fr, es or de
};

// The language of the game being played, for the page's voice.
std::string playing_language = "en";

// A script, or a kept game, in the language it was played in; else the page's.
std::string language_of(std::string_view script, const std::string& chosen) {
  const std::string own = script_language(script);
  if (!own.empty()) return own;
  return chosen.empty() ? "en" : chosen;
}

WebArgs parse_args(const std::vector<std::string_view>& args) {
  WebArgs a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--transcript") {
      a.transcript = true;
    } else if (args[i] == "--new") {
      a.new_game = true;
    } else if (args[i] == "--unkept") {
      a.unkept = true;
    } else if (args[i] == "--script" && has_value) {
      a.script = args[++i];
    } else if (args[i] == "--language" && has_value) {
      a.language = args[++i];
    } else if (args[i] == "--name" && has_value) {
      a.name = args[++i];
    } else if (args[i] == "--max-ticks" && has_value) {
      // The page's &max_ticks= says what the program's --max-ticks says.
      const std::string_view v = args[++i];
      a.error = v.empty() ? "--max-ticks needs a value" : take_max_ticks_value(v, a.max_ticks);
    }
  }
  return a;
}

// The headless platform, showing the screen in the canvas now and then on the way
// (and handing the browser its turn then), and at the end.
class WebScriptPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void attach(const Screen& screen, KeyboardDriver& keyboard) override {
    screen_ = &screen;
    HeadlessPlatform::attach(screen, keyboard);
  }
  void idle() override {
    HeadlessPlatform::idle();
    if (ticks() % SHOW_EVERY == 0) {
      canvas_.show(*screen_);
      page_wait(0);
    }
  }
  void show() { canvas_.show(*screen_); }

 private:
  static constexpr uint32_t SHOW_EVERY = 2048;
  const Screen* screen_ = nullptr;
  WebCanvas canvas_;
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void listen(Game& game, bool transcript) {
  if (transcript) game.transcript = [](std::string_view line) { page_log(line); };
}

int play_script(const WebArgs& a) {
  if (!a.error.empty()) {
    page_log("kessamoor: " + a.error);
    return 2;
  }
  const std::string text = read_text(a.script);
  playing_language = a.language.empty() ? language_of(text, "") : a.language;
  Script script = parse_script(text, a.name);
  if (!script.ok()) {
    page_log("kessamoor: " + script.error);
    return 2;
  }
  WebScriptPlatform platform(std::move(script.steps), a.max_ticks, DATA_DIR);
  auto game = std::make_unique<Game>(platform);
  game->catalogue = find_catalogue(playing_language);
  listen(*game, a.transcript);
  const int status = run_game(*game);
  platform.show();
  return status;
}

// The platform the page's key and audio events go to while a person plays.
WebPlatform* live = nullptr;

// Read-aloud on the page: the game's text, and the lines the page's voice says next.
// While it is off the queue only follows the screen, for the time it is turned on.
struct PageVoice {
  SpeechQueue queue;
  bool on = false;
  std::string line;  // the one handed to the page last
};
PageVoice voice;

// Lines played again to bring back a kept game are not said: the screen they
// leave is, once the game goes on.
void take_text(const TextMoment& m, bool held) {
  voice.queue.take(m);
  if (!voice.on || held) voice.queue.drop_all();
  if (!voice.queue.empty()) page_line_waiting();
}

// What the keeper has to tell goes onto the page, a line at a time.
class PageLines : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) != '\n') {
      line_ += traits_type::to_char_type(c);
    } else {
      page_tell(line_);
      line_.clear();
    }
    return c;
  }

 private:
  std::string line_;
};

int play_live(const WebArgs& a) {
  PageLines lines;
  std::ostream told(&lines);
  std::optional<PageStorage> storage;
  if (a.unkept)
    told << "kessamoor: another page is playing the kept game; this game will not be kept\n";
  else
    storage.emplace(told);
  GameKeeper keeper(storage ? storage->usable() : nullptr, a.new_game, told);
  const bool kept = !keeper.replay().empty();
  playing_language = kept ? language_of(keeper.replayed_text(), "en") : language_of("", a.language);
  // The page's voice says the lines as the game's language says them.
  voice.queue = SpeechQueue(playing_language);
  // A new game's journal says its language, so that it comes back in it.
  if (!kept && playing_language != "en" && keeper.journal() != nullptr)
    *keeper.journal() << "language " << playing_language << "\n" << std::flush;
  WebPlatform platform(DATA_DIR, keeper.journal());
  live = &platform;
  KeptRun run;
  // Every line goes beside the picture as text, and with --transcript to the console.
  run.transcript = [transcript = a.transcript](std::string_view line) {
    page_shown_line(line);
    if (transcript) page_log(line);
  };
  run.prepare = [&platform](Game& game, const std::function<bool()>& held) {
    game.catalogue = find_catalogue(playing_language);
    platform.speak(game.catalogue);
    follow_text(game, [held](const TextMoment& m) { take_text(m, held()); });
  };
  run.went_on = [&platform] {
    if (voice.on) voice.queue.repeat_screen(platform.ticks());
  };
  const int status = play_kept(platform, keeper, run);
  live = nullptr;
  // The page has no window to close: a game that comes here has ended.
  keeper.finish(false);
  return status;
}

}  // namespace

}  // namespace kessamoor

extern "C" {

// What became of the key: 0 not the game's, 1 taken, 2 full screen, 3 read-aloud on
// or off, 4 the screen of text again, 5 sound off, 6 sound on (the last five the
// page's work).
EMSCRIPTEN_KEEPALIVE int kessamoor_key(int usage, int character, int down, int repeat, int alt) {
  if (!kessamoor::live) return 0;
  return static_cast<int>(kessamoor::live->key(
      static_cast<uint16_t>(usage), static_cast<uint32_t>(character), down, repeat, alt));
}

// The page's help button.
EMSCRIPTEN_KEEPALIVE void kessamoor_help() {
  if (kessamoor::live) kessamoor::live->port_action(kessamoor::PortAction::HELP);
}

// The game's language for the page's voice: 0 English, 1 French, 2 Spanish, 3 German.
EMSCRIPTEN_KEEPALIVE int kessamoor_language() {
  const std::string& l = kessamoor::playing_language;
  return l == "fr" ? 1 : l == "es" ? 2 : l == "de" ? 3 : 0;
}

// The page's own words in the game's language (context_messages_utf8's pairs), held
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* kessamoor_page_words() {
  static std::string words;
  words = kessamoor::context_messages_utf8(kessamoor::find_catalogue(kessamoor::playing_language),
                                           "page");
  return words.c_str();
}

// The player's first key or tap: the game, waiting under the page's cover, begins.
EMSCRIPTEN_KEEPALIVE void kessamoor_uncover() {
  if (kessamoor::live) kessamoor::live->uncover();
}

// The picture tapped: a panel over it goes.
EMSCRIPTEN_KEEPALIVE void kessamoor_close_panel() {
  if (kessamoor::live) kessamoor::live->close_panel();
}

// The game's clock, for the page's tests.
EMSCRIPTEN_KEEPALIVE int kessamoor_ticks() {
  return kessamoor::live ? static_cast<int>(kessamoor::live->ticks()) : -1;
}

EMSCRIPTEN_KEEPALIVE void kessamoor_release_all() {
  if (kessamoor::live) kessamoor::live->release_all();
}

EMSCRIPTEN_KEEPALIVE void kessamoor_put_away() {
  if (kessamoor::live) kessamoor::live->put_away();
}

// Web Audio's next block: a buffer of AUDIO_BLOCK floats in the module's memory.
EMSCRIPTEN_KEEPALIVE float* kessamoor_audio_block() {
  static std::array<float, kessamoor::WebPlatform::AUDIO_BLOCK> block{};
  block.fill(0);
  if (kessamoor::live) kessamoor::live->fill_audio(block);
  return block.data();
}

// Read-aloud turned on (it says the screen of text that shows) or off (at once).
EMSCRIPTEN_KEEPALIVE void kessamoor_read_aloud(int on) {
  kessamoor::voice.on = on != 0;
  if (!kessamoor::live) return;
  if (on) {
    kessamoor::voice.queue.repeat_screen(kessamoor::live->ticks());
  } else {
    kessamoor::voice.queue.drop_all();
    kessamoor::live->stop_speech();
  }
}

// The screen of text again, at once.
EMSCRIPTEN_KEEPALIVE void kessamoor_read_again() {
  if (!kessamoor::voice.on || !kessamoor::live) return;
  kessamoor::voice.queue.repeat_screen(kessamoor::live->ticks());
  kessamoor::live->stop_speech();
}

// The next line for the page's voice to say, or null.
EMSCRIPTEN_KEEPALIVE const char* kessamoor_next_line() {
  std::optional<kessamoor::SpokenLine> line = kessamoor::voice.queue.next();
  if (!line) return nullptr;
  kessamoor::voice.line = std::move(line->text);
  return kessamoor::voice.line.c_str();
}

// A buffer for n samples of the voice, which kessamoor_speech_push then mixes in.
EMSCRIPTEN_KEEPALIVE float* kessamoor_speech_buffer(int n) {
  static std::vector<float> buffer;
  buffer.resize(static_cast<std::size_t>(n));
  return buffer.data();
}

EMSCRIPTEN_KEEPALIVE void kessamoor_speech_push(const float* samples, int n) {
  if (kessamoor::live && kessamoor::voice.on)
    kessamoor::live->add_speech(std::span(samples, static_cast<std::size_t>(n)));
}

// The voice's samples still to be heard.
EMSCRIPTEN_KEEPALIVE int kessamoor_speech_left() {
  return kessamoor::live ? static_cast<int>(kessamoor::live->speech_left()) : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
  const kessamoor::WebArgs a =
      kessamoor::parse_args(std::vector<std::string_view>(argv + 1, argv + argc));
  const int status = a.script.empty() ? kessamoor::play_live(a) : kessamoor::play_script(a);
  kessamoor::page_ended(status);
  return status;
}
