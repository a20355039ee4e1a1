// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/harness.h"
#include "platform/host/run_stats.h"
#include "platform/host/screen_file.h"
#include "platform/host/speaker_render.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// The file that tells a directory holds the pictures.
constexpr const char* DATA_MARKER = "PATHS.BPK";

template <typename T>
bool parse_number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

// One option with its value taken; the error is empty when it was good.
std::string take_option(Options& o, std::string_view name, std::string_view value) {
  if (name == "--data") {
    o.data = fs::path(value);
  } else if (name == "--record") {
    o.record = fs::path(value);
  } else if (name == "--script") {
    o.script = fs::path(value);
  } else if (name == "--transcript") {
    o.transcript = fs::path(value);
  } else if (name == "--dump-state") {
    o.dump_state = fs::path(value);
  } else if (name == "--dump-screen") {
    o.dump_screen = fs::path(value);
  } else if (name == "--dump-audio") {
    o.dump_audio = fs::path(value);
  } else if (name == "--aspect") {
    if (value != "on" && value != "off")
      return "--aspect needs on or off, not '" + std::string(value) + "'";
    o.aspect = value == "on";
  } else if (name == "--scale") {
    if (!parse_number(value, o.scale) || o.scale < 1 || o.scale > 32)
      return "--scale needs a whole number from 1 to 32, not '" + std::string(value) + "'";
  } else if (name == "--max-ticks") {
    if (!parse_number(value, o.max_ticks) || o.max_ticks == 0)
      return "--max-ticks needs a positive number of ticks, not '" + std::string(value) + "'";
  }
  return {};
}

// The options that take no value: the flag each one sets.
bool* flag_option(Options& o, std::string_view name) {
  if (name == "--help") return &o.help;
  if (name == "--version") return &o.version;
  if (name == "--fullscreen") return &o.fullscreen;
  if (name == "--stats") return &o.stats;
  return nullptr;
}

bool takes_value(std::string_view name) {
  for (std::string_view n :
       {"--data", "--aspect", "--record", "--script", "--transcript", "--dump-state",
        "--dump-screen", "--dump-audio", "--scale", "--max-ticks"})
    if (n == name) return true;
  return false;
}

}  // namespace

std::string usage_text() {
  return "usage: kessamoor [OPTION]...\n"
         "Nirra has one summer to get ready for winter.\n"
         "\n"
         "  --data DIR            directory with the picture files\n"
         "  --scale N             window size: N times 320x240 (320x200 with --aspect off)\n"
         "  --fullscreen          start in full screen (Alt+Enter and F11 toggle it)\n"
         "  --aspect on|off       4:3 display (default) or square pixels\n"
         "  --record FILE         write every key pressed, with its tick, as a script\n"
         "  --script FILE         headless run: no window, no sound, keys from FILE\n"
         "  --transcript FILE     write every text line the game shows\n"
         "  --dump-state FILE     at exit, write the game state as name=value lines\n"
         "  --dump-screen FILE    at exit, write the screen: FILE.png as shown, else raw\n"
         "  --dump-audio FILE.wav headless: the speaker's sound on the virtual clock\n"
         "  --max-ticks N         headless: stop after N ticks, exit status 3\n"
         "  --stats               at exit, print ticks, frames, key-to-frame times, memory\n"
         "  --help                show this help\n"
         "  --version             show the version\n"
         "\n"
         "Exit status: 0 after a quit or a finished script, 1 on a failure, 2 for a\n"
         "usage error or a bad script, 3 when --max-ticks ran out.\n";
}

ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args) {
  ParsedCommandLine r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg.substr(0, arg.find('='));
    std::optional<std::string_view> value;
    if (name.size() < arg.size()) value = arg.substr(name.size() + 1);
    if (bool* flag = flag_option(o, name)) {
      if (value) {
        r.error = std::string(name) + " takes no value";
        return r;
      }
      *flag = true;
      continue;
    }
    if (!takes_value(name)) {
      r.error = "unknown option '" + std::string(arg) + "' (see --help)";
      return r;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        r.error = std::string(name) + " needs a value";
        return r;
      }
      value = args[++i];
    }
    if (std::string e = take_option(o, name, *value); !e.empty()) {
      r.error = e;
      return r;
    }
  }
  if (o.max_ticks != 0 && !o.script) r.error = "--max-ticks works with --script only";
  if (o.dump_audio && !o.script) r.error = "--dump-audio works with --script only";
  if (o.record && o.script) r.error = "--record records a game in the window, not a --script run";
  return r;
}

fs::path find_data_dir(const Options& options, const DataPlaces& places) {
  if (options.data) return *options.data;
  std::error_code ec;
  if (fs::is_regular_file(places.cwd / DATA_MARKER, ec)) return places.cwd;
  if (!places.exe_dir.empty() && fs::is_directory(places.exe_dir / "data", ec))
    return places.exe_dir / "data";
  if (!places.exe_dir.empty() && places.exe_dir.filename() == "bin") {
    fs::path beside = places.exe_dir.parent_path() / "share" / "kessamoor";
    if (fs::is_regular_file(beside / DATA_MARKER, ec)) return beside;
  }
  if (!places.install_dir.empty() && fs::is_directory(places.install_dir, ec))
    return places.install_dir;
  return {};
}

namespace {

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) return "cannot write " + path.string();
  return {};
}

// The files written at exit; the first failure turns the status into 1.
int write_outputs(const Options& o, const RunOutcome& run, std::ostream& out, std::ostream& err) {
  if (o.stats) {
    char memory[64];
    std::snprintf(memory, sizeof memory, "peak resident memory: %.1f MB\n", peak_resident_mb());
    out << run.stats << memory << std::flush;
  }
  std::string problem;
  if (o.dump_state) problem = write_text(*o.dump_state, run.state_dump);
  if (problem.empty() && o.dump_screen) problem = write_screen_dump(run.screen, *o.dump_screen);
  if (problem.empty()) return run.status;
  err << "kessamoor: " << problem << "\n";
  return 1;
}

int run_script(const Options& o, const fs::path& data_dir, std::ostream& out, std::ostream& err) {
  std::optional<std::string> text = read_file(*o.script);
  if (!text) {
    err << "kessamoor: " << o.script->string() << ": cannot read the script\n";
    return 2;
  }
  HarnessResult h = run_headless(*text, o.script->string(), {data_dir, o.max_ticks});
  if (h.status == 2 && !h.error.empty()) {
    err << "kessamoor: " << h.error << "\n";
    return 2;
  }
  if (o.transcript) {
    std::string lines;
    for (const std::string& line : h.transcript) lines += line + "\n";
    if (std::string e = write_text(*o.transcript, lines); !e.empty()) {
      err << "kessamoor: " << e << "\n";
      return 1;
    }
  }
  if (o.dump_audio && !write_wav(*o.dump_audio, render_speaker(h.speaker, h.ticks))) {
    err << "kessamoor: cannot write " << o.dump_audio->string() << "\n";
    return 1;
  }
  return write_outputs(
      o, {h.status, h.state_dump, h.screen, "ticks: " + std::to_string(h.ticks) + "\n"}, out, err);
}

int run_window(const Options& o, const fs::path& data_dir, std::ostream& out, std::ostream& err,
               const WindowRunner& window) {
  std::ofstream transcript_file;
  TranscriptSink sink;
  if (o.transcript) {
    transcript_file.open(*o.transcript, std::ios::binary);
    if (!transcript_file) {
      err << "kessamoor: cannot write " << o.transcript->string() << "\n";
      return 1;
    }
    // Line by line, so that a window closed in the middle keeps what was shown.
    sink = [&transcript_file](std::string_view line) { transcript_file << line << std::endl; };
  }
  RunOutcome run;
  try {
    run = window(o, data_dir, sink);
  } catch (const StartupError& e) {
    err << "kessamoor: " << e.what() << "\n";
    return 1;
  }
  return write_outputs(o, run, out, err);
}

}  // namespace

int run_program(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                const DataPlaces& places, const WindowRunner& window) {
  ParsedCommandLine cl = parse_command_line(args);
  if (!cl.error.empty()) {
    err << "kessamoor: " << cl.error << "\n";
    return 2;
  }
  const Options& o = cl.options;
  if (o.help) {
    out << usage_text();
    return 0;
  }
  if (o.version) {
    out << "kessamoor " << KESSAMOOR_VERSION << "\n";
    return 0;
  }
  if (o.data) {
    std::error_code ec;
    fs::directory_iterator probe(*o.data, ec);
    if (ec) {
      err << "kessamoor: cannot read the data directory " << o.data->string() << ": "
          << ec.message() << "\n";
      return 1;
    }
  }
  fs::path data_dir = find_data_dir(o, places);
  return o.script ? run_script(o, data_dir, out, err) : run_window(o, data_dir, out, err, window);
}

}  // namespace kessamoor
