// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/backends.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/harness.h"
#include "core/game.h"
#include "core/state_dump.h"
#include "flow/flow.h"
#include "platform/host/audio/speaker_render.h"
#include "platform/host/files/output_file.h"
#include "platform/host/files/screen_file.h"
#include "platform/host/files/script_file.h"
#include "platform/host/keep/script.h"
#include "platform/host/os/run_stats.h"
#include "platform/host/os/stop_signals.h"
#include "platform/host/speech/speech_track.h"
#include "platform/null/null_platform.h"

namespace kessamoor {

namespace {

namespace fs = std::filesystem;

// The files written at exit; the first failure turns the status into 1.
int write_outputs(const Options& o, const RunOutcome& run, std::ostream& out, std::ostream& err) {
  if (o.stats) {
    char memory[64];
    std::snprintf(memory, sizeof memory, "peak resident memory: %.1f MB\n", peak_resident_mb());
    out << run.stats << memory << std::flush;
  }
  std::string problem;
  if (o.dump_state) problem = write_output_file(*o.dump_state, run.state_dump);
  if (problem.empty() && o.dump_screen) problem = write_screen_dump(run.screen, *o.dump_screen);
  if (problem.empty()) return run.status;
  return fail(err, problem, 1);
}

// The speaker's sound of a headless run into its file, with the text read aloud
// when asked for; without a voice, one line says why and the sound is the
// speaker's alone.
std::string write_audio(const Options& o, const HarnessResult& h, std::ostream& err) {
  if (!o.read_aloud) return write_speaker_wav(h.speaker, h.ticks, *o.dump_audio);
  std::string why;
  const std::unique_ptr<Voice> voice = open_voice(o.voice, why);
  if (!voice) {
    err << "kessamoor: no voice to read aloud: " << why << "\n";
    return write_speaker_wav(h.speaker, h.ticks, *o.dump_audio);
  }
  SpeechTrack speech(h.text, *voice, o.voice.language);
  return write_speaker_wav(h.speaker, h.ticks, *o.dump_audio, &speech);
}

int run_script(const Options& o, const fs::path& data_dir, std::ostream& out, std::ostream& err) {
  const ScriptFile script = read_script_file(*o.script);
  if (!script.error.empty()) return fail(err, script.error, 2);
  catch_stop_signals();
  // A script speaks the language it was played in unless --language says otherwise.
  const std::string language = o.language.empty() ? script_language(script.text) : o.language;
  HarnessResult h = run_headless(script.text, o.script->string(),
                                 {data_dir, o.max_ticks, o.read_aloud && o.dump_audio, language});
  if (h.status == 2 && !h.error.empty()) return fail(err, h.error, 2);
  std::string problem;
  if (o.transcript) {
    std::string lines;
    for (const std::string& line : h.transcript) lines += line + "\n";
    problem = write_output_file(*o.transcript, lines);
  }
  if (problem.empty() && o.dump_audio) {
    Options spoken = o;
    spoken.voice.language = language.empty() ? "en" : language;
    problem = write_audio(spoken, h, err);
  }
  if (!problem.empty()) return fail(err, problem, 1);
  return write_outputs(
      o, {h.status, h.state_dump, h.screen, "ticks: " + std::to_string(h.ticks) + "\n"}, out, err);
}

int run_window(const Options& o, const fs::path& data_dir, std::ostream& out, std::ostream& err,
               const WindowRunner& window) {
  // A stop signal that comes before the game can take it, or after, waits: the
  // outputs are not left under the names they are written under. The game lets
  // the signals come once it takes them.
  hold_stop_signals(true);
  std::optional<OutputFile> transcript;
  TranscriptSink sink;
  if (o.transcript) {
    transcript.emplace(*o.transcript);
    if (!transcript->ok()) return fail(err, transcript->error(), 1);
    // Line by line, so that even a game that breaks off keeps what was shown.
    sink = [&transcript](std::string_view line) {
      transcript->write(line);
      transcript->write("\n");
      transcript->flush();
    };
  }
  RunOutcome run;
  try {
    run = window(o, data_dir, sink);
  } catch (const StartupError& e) {
    return fail(err, e.what(), 1);
  }
  hold_stop_signals(true);
  if (transcript && !transcript->commit()) return fail(err, transcript->error(), 1);
  return write_outputs(o, run, out, err);
}

int run_script(const BackendRun& r) { return run_script(r.options, r.data_dir, r.out, r.err); }

int run_window(const BackendRun& r) {
  return run_window(r.options, r.data_dir, r.out, r.err, r.window);
}

// The game on the null platform, in this process.
RunOutcome play_null(const Options& o, const fs::path& data_dir, const TranscriptSink& transcript) {
  catch_stop_signals();
  hold_stop_signals(false);
  NullPlatform platform(data_dir, o.max_ticks);
  auto game = std::make_unique<Game>(platform);
  game->transcript = transcript;
  RunOutcome run;
  run.status = run_game(*game);
  run.state_dump = dump_state(*game);
  run.screen = game->screen;
  run.stats = "ticks: " + std::to_string(platform.ticks()) + "\n";
  return run;
}

int run_null(const BackendRun& r) {
  return run_window(r.options, r.data_dir, r.out, r.err, WindowRunner(play_null));
}

constexpr BackendRow BACKENDS[] = {
    // name        script clock  live   runner
    {"window", false, false, true, &run_window, {}},
    {"headless", true, true, false, &run_script, {}},
    {"null", false, true, false, &run_null, {}},
    {"page", false, false, true, nullptr, "the page is a program of its own: ./play --web"},
};

}  // namespace

std::span<const BackendRow> backend_table() { return BACKENDS; }

const BackendRow* find_backend(std::string_view name) {
  for (const BackendRow& row : BACKENDS)
    if (row.name == name) return &row;
  return nullptr;
}

const BackendRow& chosen_backend(const Options& o) {
  if (const BackendRow* row = find_backend(o.backend)) return *row;
  return *find_backend(o.script ? "headless" : "window");
}

std::string backend_mismatch(const Options& o) {
  const BackendRow& b = chosen_backend(o);
  // Named as the options name the run; a run without --backend is a --script run or
  // the window's.
  const std::string run = o.backend.empty() ? "--script" : "--backend " + std::string(b.name);
  if (!b.run) return "--backend " + std::string(b.name) + ": " + std::string(b.built_apart);
  if (o.script && !b.takes_script) return run + " plays no --script";
  if (b.takes_script && !o.script) return run + " needs --script FILE";
  // Of several, the last of these is the one told.
  if (o.new_game && !b.played_live)
    return "--new starts a new game in the window, not a " + run + " run";
  if (o.record && !b.played_live)
    return "--record records a game in the window, not a " + run + " run";
  if (o.dump_audio && !b.takes_script) return "--dump-audio works with --script only";
  if (o.max_ticks != 0 && !b.virtual_clock) return "--max-ticks works with --script only";
  return {};
}

int fail(std::ostream& err, std::string_view problem, int status) {
  err << "kessamoor: " << problem << "\n";
  return status;
}

}  // namespace kessamoor
