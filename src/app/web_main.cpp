// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program. Played by a person, the game runs on the browser's clock;
// given a script (the page's ?script=URL), it plays the script on the virtual
// clock exactly as a headless --script run does, showing its screen as it goes.
//   kessamoor [--script FILE --name NAME [--max-ticks N]] [--transcript]
#include <emscripten.h>

#include <array>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "flow/flow.h"
#include "platform/headless/headless_platform.h"
#include "platform/host/script.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

namespace kessamoor {

namespace {

// Where the page puts the picture files before the game starts.
constexpr const char* DATA_DIR = "/data";

struct WebArgs {
  std::string script, name;
  uint32_t max_ticks = 0;
  bool transcript = false;
};

WebArgs parse_args(const std::vector<std::string_view>& args) {
  WebArgs a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--transcript") {
      a.transcript = true;
    } else if (args[i] == "--script" && has_value) {
      a.script = args[++i];
    } else if (args[i] == "--name" && has_value) {
      a.name = args[++i];
    } else if (args[i] == "--max-ticks" && has_value) {
      std::string_view v = args[++i];
      std::from_chars(v.data(), v.data() + v.size(), a.max_ticks);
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
  Script script = parse_script(read_text(a.script), a.name);
  if (!script.ok()) {
    page_log("kessamoor: " + script.error);
    return 2;
  }
  WebScriptPlatform platform(std::move(script.steps), a.max_ticks, DATA_DIR);
  auto game = std::make_unique<Game>(platform);
  listen(*game, a.transcript);
  const int status = run_game(*game);
  platform.show();
  return status;
}

// The platform the page's key and audio events go to while a person plays.
WebPlatform* live = nullptr;

int play_live(const WebArgs& a) {
  WebPlatform platform(DATA_DIR);
  live = &platform;
  auto game = std::make_unique<Game>(platform);
  listen(*game, a.transcript);
  const int status = run_game(*game);
  live = nullptr;
  return status;
}

}  // namespace

}  // namespace kessamoor

extern "C" {

EMSCRIPTEN_KEEPALIVE int kessamoor_key(int usage, int character, int down, int repeat) {
  return kessamoor::live && kessamoor::live->key(static_cast<uint16_t>(usage),
                                                 static_cast<uint32_t>(character), down, repeat);
}

EMSCRIPTEN_KEEPALIVE void kessamoor_release_all() {
  if (kessamoor::live) kessamoor::live->release_all();
}

// Web Audio's next block: a buffer of AUDIO_BLOCK floats in the module's memory.
EMSCRIPTEN_KEEPALIVE float* kessamoor_audio_block() {
  static std::array<float, kessamoor::WebPlatform::AUDIO_BLOCK> block{};
  block.fill(0);
  if (kessamoor::live) kessamoor::live->fill_audio(block);
  return block.data();
}

}  // extern "C"

int main(int argc, char** argv) {
  const kessamoor::WebArgs a =
      kessamoor::parse_args(std::vector<std::string_view>(argv + 1, argv + argc));
  const int status = a.script.empty() ? kessamoor::play_live(a) : kessamoor::play_script(a);
  kessamoor::page_ended(status);
  return status;
}
