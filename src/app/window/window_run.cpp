// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/window_run.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/kept/kept_run.h"
#include "app/language.h"
#include "app/window/game_keeper.h"
#include "app/window/user_dirs.h"
#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/host/files/output_file.h"
#include "platform/host/keep/script.h"
#include "platform/host/os/stop_signals.h"
#include "platform/host/speech/read_aloud.h"
#include "platform/host/speech/text_follow.h"
#include "platform/sdl/sdl_platform.h"
#include "text/catalogue.h"

namespace kessamoor {

namespace {

// One game in the window (a kept game brought back first), and what it left.
RunOutcome play(SdlPlatform& window, GameKeeper& keeper, std::ostream* record,
                const TranscriptSink& transcript, ReadAloud& read_aloud,
                const std::string& language) {
  RunOutcome out;
  KeptRun run;
  run.transcript = transcript;
  run.went_on = [&] {
    // The game is back where it was: the voice says the screen of text it shows.
    read_aloud.repeat(window.ticks());
    // A recording made of a game that goes on starts with the keys that brought it back.
    if (record) *record << keeper.replayed_text() << std::flush;
  };
  // The voice reads what the window shows, not the keys played again.
  run.prepare = [&](Game& game, const std::function<bool()>& held) {
    game.catalogue = find_catalogue(language);
    window.speak(game.catalogue);
    follow_text(game, [&read_aloud, held](const TextMoment& m) { read_aloud.take(m, !held()); });
  };
  run.ended = [&](Game& game, Platform& platform) {
    out.state_dump = dump_state(game);
    out.screen = game.screen;
    // The ticks first, as a headless run gives them.
    out.stats = "ticks: " + std::to_string(platform.ticks()) + "\n" + window.stats_report();
  };
  out.status = play_kept(window, keeper, run);
  return out;
}

// A kept game goes on in the language it was played in; a new one speaks the
// language --language or the settings name, else the locale's.
std::string game_language_for(const GameKeeper& keeper, const PortSettings& now) {
  if (!keeper.replay().empty()) {
    const std::string kept = script_language(keeper.replayed_text());
    return kept.empty() ? "en" : kept;
  }
  if (!now.language.empty()) return now.language;
  return environment_language([](const char* name) { return std::getenv(name); });
}

}  // namespace

RunOutcome run_in_window(const Options& options, const std::filesystem::path& data_dir,
                         const TranscriptSink& transcript) {
  // A hang-up ends the game as a closed window does (SDL makes SIGTERM and SIGINT
  // a close). Here, in the module that plays the game, whose copy of the flag the
  // window reads.
  catch_hang_up();
  // Written key by key as the game goes, and put in place when it is over; a write
  // that fails is said at once.
  std::optional<OutputFileStream> record;
  if (options.record) {
    record.emplace(*options.record,
                   [](const std::string& error) { std::cerr << "kessamoor: " << error << "\n"; });
    if (!record->file().ok()) throw StartupError(record->file().error());
  }
  std::ostream* recording = record ? &*record : nullptr;
  const UserFolders folders = user_folders();
  JournalFolder folder(folders.kept_game, std::cerr);
  GameKeeper keeper(folder.usable(), options.new_game, std::cerr);
  // The settings as play left them, where the command line says nothing else.
  const std::filesystem::path& config = folders.settings;
  std::filesystem::path settings_file = config.empty() ? config : config / "settings.ini";
  PortSettings remembered =
      settings_file.empty() ? PortSettings{} : load_settings(settings_file, std::cerr);
  const PortSettings now = with_command_line(remembered, options);
  const std::string language = game_language_for(keeper, now);
  // A new game's record and journal say its language, so that it plays back in it.
  if (keeper.replay().empty() && language != "en") {
    if (recording) *recording << "language " << language << "\n";
    if (std::ostream* journal = keeper.journal())
      *journal << "language " << language << "\n" << std::flush;
  }
  VoiceSettings voice = options.voice;
  voice.language = language;
  // Off unless asked for, until F2; it outlives the platform, whose audio thread mixes it.
  ReadAloud read_aloud(voice, now.read_aloud);
  WindowOptions window_options;
  window_options.scale = now.scale;
  window_options.fullscreen = now.fullscreen;
  window_options.aspect = now.aspect;
  window_options.data_dir = data_dir;
  window_options.record = recording;
  window_options.verbose = options.verbose;
  window_options.read_aloud = &read_aloud;
  window_options.journal = keeper.journal();
  window_options.volume = now.volume;
  window_options.mute = now.mute;
  // A change in play is remembered at once, and only that change.
  window_options.remember = [&](Setting which, int value) {
    change_setting(remembered, which, value);
    if (settings_file.empty()) return;
    if (std::string problem = save_settings(settings_file, remembered); !problem.empty())
      std::cerr << "kessamoor: " << problem << "\n";
  };
  SdlPlatform window(window_options);
  // SDL takes SIGTERM and SIGINT from here on, as a close.
  hold_stop_signals(false);
  RunOutcome outcome = play(window, keeper, recording, transcript, read_aloud, language);
  keeper.finish(window.closed());
  // A record that could not be written has said so as it happened.
  if (record && !record->file().ok()) {
    outcome.status = 1;
  } else if (record && !record->file().commit()) {
    std::cerr << "kessamoor: " << record->file().error() << "\n";
    outcome.status = 1;
  }
  return outcome;
}

}  // namespace kessamoor
