// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

#include "app/backends.h"
#include "app/language.h"
#include "app/number_option.h"
#include "platform/host/audio/speaker_render.h"
#include "platform/host/files/output_file.h"
#include "platform/host/files/screen_file.h"
#include "platform/host/files/script_file.h"
#include "platform/host/os/run_stats.h"
#include "platform/host/os/stop_signals.h"
#include "platform/host/speech/speech_track.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// The file that tells a directory holds the pictures.
constexpr const char* DATA_MARKER = "PATHS.BPK";

// Field is a pointer to the member to fill, so each path option gets its own instantiation with
// the plain function signature the table's last column wants. Nothing is opened or checked on disk
// here, and an empty value has already been refused by parse_command_line, so there is no error to
// return.
template <auto Field>
std::string take_path(Options& o, std::string_view value) {
  // The command line is UTF-8, as every text of the program is: said so, a name
  // that no ASCII spells is the same file on Windows too.
  o.*Field =
      fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(value.data()), value.size()));
  return {};
}

// The value goes unnamed because parse_command_line refuses one for a row whose value column is
// empty. A flag can only be switched on; giving it twice changes nothing.
template <auto Field>
std::string take_flag(Options& o, std::string_view) {
  o.*Field = true;
  return {};
}

// The match is exact, so "On" is refused, and o.aspect keeps its value on an error.
std::string take_aspect(Options& o, std::string_view value) {
  if (value != "on" && value != "off")
    return "--aspect needs on or off, not '" + std::string(value) + "'";
  o.aspect = value == "on";
  return {};
}

std::string take_scale(Options& o, std::string_view value) {
  return take_number(value, o.scale, 1, 32, "--scale needs a whole number from 1 to 32");
}

// A name passes if it has a row at all, even one without a runner: "page" is accepted here and
// refused later by backend_mismatch, which can then say how to build it.
std::string take_backend(Options& o, std::string_view value) {
  if (find_backend(value)) {
    o.backend = value;
    return {};
  }
  std::string names;
  // The separator goes before each name but the first, giving "window, headless, null, page"; a
  // new row shows up in the message by itself.
  for (const BackendRow& row : backend_table())
    names += (names.empty() ? "" : ", ") + std::string(row.name);
  return "--backend needs one of " + names + ", not '" + std::string(value) + "'";
}

// backend_mismatch reads a max_ticks of 0 as the option not being given.
std::string take_max_ticks(Options& o, std::string_view value) {
  return take_max_ticks_value(value, o.max_ticks);
}

std::string take_volume(Options& o, std::string_view value) {
  return take_number(value, o.volume, 0, 100, "--volume needs a whole number from 0 to 100");
}

std::string take_language(Options& o, std::string_view value) {
  // What is kept is game_language's answer, not the text typed; an empty answer means the code is
  // not one the game has. An empty o.language is also what a run without the option carries, and
  // run_script then takes the script's own language.
  o.language = game_language(value);
  if (!o.language.empty()) return {};
  return "--language needs en, fr, es or de, not '" + std::string(value) + "'";
}

// The bounds and the message come from the same constants and cannot drift apart. The help and
// manual texts in OPTIONS spell the numbers out, so a changed range has to be changed there by
// hand too.
std::string take_voice_rate(Options& o, std::string_view value) {
  return take_number(value, o.voice.rate, VOICE_RATE_MIN, VOICE_RATE_MAX,
                     "--voice-rate needs words a minute from " + std::to_string(VOICE_RATE_MIN) +
                         " to " + std::to_string(VOICE_RATE_MAX));
}

std::string take_voice_pitch(Options& o, std::string_view value) {
  return take_number(
      value, o.voice.pitch, 0, VOICE_PITCH_MAX,
      "--voice-pitch needs a whole number from 0 to " + std::to_string(VOICE_PITCH_MAX));
}

// One row an option: name with its dashes, short letter or 0, value placeholder, line for --help,
// text for the manual, and the function that stores the value. An empty placeholder is what makes
// an option a flag to the parser. The order counts: --help and the manual list the rows as they
// stand, and nearest_option settles a tie for the earlier row.
constexpr OptionRow OPTIONS[] = {
    {"--data", 0, "DIR", "directory with the picture files",
     "Read the picture files from DIR. Without it they are looked for in the places FILES "
     "names, in that order.",
     &take_path<&Options::data>},
    {"--scale", 0, "N", "window size: N times 320x240 (320x200 with --aspect off)",
     "Open the window at N times the screen's size, from 1 to 32. The default is the largest "
     "whole multiple that fits the desktop.",
     &take_scale},
    {"--fullscreen", 0, "", "start in full screen (Alt+Enter and F11 toggle it)",
     "Start in full screen.", &take_flag<&Options::fullscreen>},
    {"--aspect", 0, "on|off", "4:3 display (default) or square pixels",
     "Show the screen at 4:3, as on the monitors it was drawn for (the default), or with "
     "square pixels.",
     &take_aspect},
    {"--new", 0, "", "start a new game, not the one left off",
     "Start a new game rather than go on with the one left off when the window was closed; "
     "that one is kept as last-game.script (see FILES).",
     &take_flag<&Options::new_game>},
    {"--volume", 0, "N", "the game's sound: 0 (none) to 100 (the default)",
     "How loud the game's sound is, from 0 (none) to 100, the default. F4 turns it off and "
     "on again without a click; the voice that reads aloud keeps its own loudness.",
     &take_volume},
    {"--language", 0, "CODE", "the game's language: en, fr, es or de (from the locale)",
     "Show the game's text, ask its questions and read aloud in CODE: en (English), fr "
     "(French), es (Spanish) or de (German). Without it the language is language= in the "
     "settings (see FILES), else the locale's, as gettext reads it: LANGUAGE, then LC_ALL, "
     "LC_MESSAGES and LANG; English under C or POSIX and for any language the game does not "
     "speak. A recorded game and the kept game are played back in the language they were "
     "played in.",
     &take_language},
    {"--record", 0, "FILE", "write every key pressed, with its tick, as a script",
     "Write every key the player presses, with the tick it came at, as a script (see SCRIPTS) "
     "that --script plays back to the same game. While recording, the clock moves one tick "
     "each time the game waits.",
     &take_path<&Options::record>},
    {"--script", 0, "FILE", "headless run: no window, no sound, keys from FILE",
     "Play headless: no window and no sound, a virtual clock, and the keys typed from FILE "
     "(see SCRIPTS).",
     &take_path<&Options::script>},
    {"--backend", 0, "NAME", "play on NAME: window, headless (with --script) or null",
     "Play on the backend NAME: window (the default), headless (the default with --script) "
     "or null, the game with no output at all and no keys, on a virtual clock, until "
     "--max-ticks.",
     &take_backend},
    {"--transcript", 0, "FILE", "write every text line the game shows",
     "Write every line of text the game shows to FILE.", &take_path<&Options::transcript>},
    {"--dump-state", 0, "FILE", "at exit, write the game state as name=value lines",
     "At exit, write the game state as name=value lines.", &take_path<&Options::dump_state>},
    {"--dump-screen", 0, "FILE", "at exit, write the screen: FILE.png as shown, else raw",
     "At exit, write the screen: a 320x200 PNG when FILE ends in .png, else the raw 16384 "
     "bytes of screen memory.",
     &take_path<&Options::dump_screen>},
    {"--dump-audio", 0, "FILE.wav", "headless: the speaker's sound on the virtual clock",
     "With --script: write the speaker's sound as a 48 kHz WAV file, rendered on the virtual "
     "clock; the same script gives the same file.",
     &take_path<&Options::dump_audio>},
    {"--max-ticks", 0, "N", "headless: stop after N ticks, exit status 3",
     "With --script or --backend null: stop after N ticks with exit status 3.", &take_max_ticks},
    {"--read-aloud", 0, "", "read the game's text aloud (F2 turns it on and off)",
     "Read aloud every line of text the game shows, with espeak-ng; the game runs exactly as "
     "without it. With --script and --dump-audio the voice is rendered into the sound file, "
     "each line from the tick it appears.",
     &take_flag<&Options::read_aloud>},
    {"--voice-rate", 0, "WPM", "how fast the voice reads: 80 to 450 words a minute (150)",
     "How fast the voice reads aloud, in words a minute from 80 to 450; 150, a little slower "
     "than espeak-ng's own 175, is the default.",
     &take_voice_rate},
    {"--voice-pitch", 0, "N", "how high the voice is: 0 to 99 (50)",
     "How high the voice that reads aloud is, from 0 to 99; espeak-ng's own 50 is the default.",
     &take_voice_pitch},
    {"--stats", 0, "", "at exit, print ticks, frames, key-to-frame times, memory",
     "At exit, print what the run measured: headless, the ticks played and the peak resident "
     "memory; in the window also the frames presented, the median and worst time from a key "
     "press to the frame that shows it, and the time to the first frame.",
     &take_flag<&Options::stats>},
    {"--verbose", 0, "", "show the host libraries' own messages (display, sound)",
     "Let the messages of the host libraries (the display and sound drivers) through to "
     "standard error. Without it the program says in one line of its own what went wrong.",
     &take_flag<&Options::verbose>},
    {"--help", 'h', "", "show this help and exit", "Show the options and exit.",
     &take_flag<&Options::help>},
    {"--version", 'V', "", "show the version and exit", "Show the version and exit.",
     &take_flag<&Options::version>},
};

// Long names must match whole, with no abbreviations. A short option is exactly a dash and its
// letter, so "-hV" is not read as two options and finds no row.
const OptionRow* find_option(std::string_view arg) {
  for (const OptionRow& option : OPTIONS) {
    if (arg == option.name) return &option;
    if (option.short_name != 0 && arg.size() == 2 && arg[0] == '-' && arg[1] == option.short_name)
      return &option;
  }
  return nullptr;
}

// How many single-letter edits turn one word into the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the edit table is kept instead of all of it: after round i, row[j] is the distance
  // from the first i letters of a to the first j letters of b.
  std::vector<std::size_t> row(b.size() + 1);
  // Before any letter of a is used, reaching j letters of b takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // The cell up and to the left is saved before it is overwritten; the inner loop needs the
    // previous round's value at j - 1, and row[j - 1] already holds this round's.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The three choices are dropping a letter of a, adding one of b, and replacing one, which is
      // free when the letters agree. Two swapped neighbours therefore count as 2 edits.
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The option a mistyped one was most likely meant to be: the start of one, or one
// a few letters away; empty when none is near.
std::string_view nearest_option(std::string_view wrong) {
  std::string_view best;
  // One more than the distance still accepted, as the test below is a strict less-than. A wrong
  // name of 8 characters may be 2 edits away, one of 12 may be 4.
  std::size_t best_distance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
  for (const OptionRow& option : OPTIONS) {
    // The start of a name counts as one edit however much is missing, so "--vo" finds "--volume".
    // It takes 4 characters, the dashes included, as nearly every name starts like a shorter one.
    const std::size_t d =
        wrong.size() >= 4 && option.name.starts_with(wrong) ? 1 : edit_distance(wrong, option.name);
    // Strictly less, so among equally near names the first in the table stays.
    if (d < best_distance) {
      best = option.name;
      best_distance = d;
    }
  }
  return best;
}

// Shared by a word without a dash and by whatever follows "--", so both read the same.
std::string unexpected_argument(std::string_view arg) {
  return "unexpected argument '" + std::string(arg) + "' (see --help)";
}

std::string unknown_option(std::string_view arg) {
  if (!arg.starts_with("-")) return unexpected_argument(arg);
  // A two-character argument such as "-x" gets no suggestion: the shortest name, "--new", is at
  // least 3 edits away, over the limit of 2.
  std::string_view near = nearest_option(arg);
  if (near.empty()) return "unknown option '" + std::string(arg) + "' (see --help)";
  return "unknown option '" + std::string(arg) + "'; did you mean '" + std::string(near) + "'?";
}

// An option as --help names it: "-h, --help", "--scale N".
std::string option_label(const OptionRow& option) {
  std::string label;
  if (option.short_name != 0) label = std::string("-") + option.short_name + ", ";
  label += option.name;
  if (!option.value.empty()) label += " " + std::string(option.value);
  return label;
}

// Hyphens as roff's minus signs, which a reader can search for and copy.
std::string roff_hyphens(std::string_view text) {
  std::string out;
  // A backslash has to be replaced as well, since roff would take it as the start of an escape; \e
  // prints one.
  for (char c : text) {
    if (c == '-')
      out += "\\-";
    else if (c == '\\')
      out += "\\e";
    else
      out += c;
  }
  return out;
}

// Plain text as roff: hyphens are minus signs, and option names are in bold.
std::string roff_text(std::string_view text) {
  std::string out;
  // The loop has no step of its own: i moves past each word and the one space after it. Two spaces
  // in a row give an empty word between them, so both are kept.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    if (word.starts_with("--")) {
      // Punctuation after a name stays out of the bold: "--max-ticks." becomes
      // \fB\-\-max\-ticks\fR followed by the full stop. Without punctuation the search gives npos,
      // which min turns into the word's length.
      const std::size_t name_end = std::min(word.find_first_of(",.:;)"), word.size());
      out += "\\fB" + roff_hyphens(word.substr(0, name_end)) + "\\fR" +
             roff_hyphens(word.substr(name_end));
    } else {
      out += roff_hyphens(word);
    }
    if (end < text.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole program.
std::span<const OptionRow> option_table() { return OPTIONS; }

std::string usage_text() {
  std::string text =
      "usage: kessamoor [OPTION]...\n"
      "Nirra has one summer to get ready for winter.\n"
      "\n";
  for (const OptionRow& option : OPTIONS) {
    std::string label = "  " + option_label(option);
    // Help texts start at column 24, and a label is followed by at least one space. "
    // --dump-audio FILE.wav" is 23 characters and just fits; a longer label would push its own
    // help text to the right.
    label.resize(std::max<std::size_t>(label.size() + 1, 24), ' ');
    text += label + std::string(option.help) + "\n";
  }
  text +=
      "\n"
      "The language is --language, else language= in settings.ini, else the\n"
      "locale's as gettext reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English\n"
      "under C or POSIX. A recorded or kept game plays in the language it was in.\n"
      "\n"
      "Exit status: 0 after a quit or a finished script, 1 on a failure, 2 for a\n"
      "usage error or a bad script, 3 when --max-ticks ran out, 128+N when stopped\n"
      "by signal N (files written so far).\n";
  return text;
}

std::string version_text() {
  // KESSAMOOR_VERSION has to be a string literal, as the compiler joins it with the literals
  // around it.
  return "kessamoor " KESSAMOOR_VERSION
         "\n"
         "License GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Each row becomes a .TP entry: the .B line after it is the hanging tag, with the value switched
// to italics, and the line after that is the indented paragraph. The option's manual text must
// therefore stay on one line of its own, after the tag.
std::string manual_options() {
  std::string roff;
  for (const OptionRow& option : OPTIONS) {
    roff += ".TP\n.B ";
    if (option.short_name != 0) roff += std::string("\\-") + option.short_name + ", ";
    roff += roff_hyphens(option.name);
    if (!option.value.empty()) roff += " \\fI" + roff_hyphens(option.value) + "\\fR";
    roff += "\n" + roff_text(option.manual) + "\n";
  }
  return roff;
}

// Reads the arguments from left to right and stops at the first bad one. A repeated option
// overwrites its earlier value, so the last one holds. Whether the options suit each other is
// asked only once all are stored, so --script and --backend may come in either order. As args is
// read from index 0, it must not contain the program's name.
ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args) {
  ParsedCommandLine r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--") {
      // The options end here; the program takes no other arguments.
      if (i + 1 < args.size()) r.error = unexpected_argument(args[i + 1]);
      break;
    }
    // Only long options are split, and at the first "=", so "--data=a=b" gives the value "a=b".
    // Anything else is looked up whole: "-h=x" is an unknown option.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    std::string_view name = arg.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = arg.substr(equals + 1);
    const OptionRow* option = find_option(name);
    if (!option) {
      r.error = unknown_option(name);
      return r;
    }
    // The optional tells "--new" from "--new=": the second has a value, though an empty one, and
    // is refused.
    if (option->value.empty() && value) {
      r.error = std::string(option->name) + " takes no value";
      return r;
    }
    if (!option->value.empty() && !value) {
      if (i + 1 == args.size()) {
        r.error = std::string(option->name) + " needs a value";
        return r;
      }
      // The next argument is taken whatever it looks like, so "--script --new" names a file called
      // "--new". Moving i on keeps it from being read again as an option.
      value = args[++i];
    }
    // --script= is no file, however the shell came to give it.
    if (!option->value.empty() && value->empty()) {
      r.error = std::string(option->name) + " needs a value";
      return r;
    }
    if (std::string e = option->take(o, value.value_or("")); !e.empty()) {
      r.error = e;
      return r;
    }
    // The table's spelling is recorded, not the one typed: -h is noted as --help. An option given
    // twice is listed twice.
    o.given.push_back(option->name);
  }
  // The one error that gets this far is an argument after "--"; it must not be overwritten by
  // backend_mismatch's answer, which may be empty.
  if (!r.error.empty()) return r;
  r.error = backend_mismatch(o);
  return r;
}

// The order is the current directory, "data" beside the program, the relative place seen from the
// program, then the install directory. For a program in /opt/k/bin and a relative place of
// ../share the third is /opt/k/share.
std::vector<fs::path> data_search_order(const DataPlaces& places) {
  std::vector<fs::path> order;
  // Places that are empty or already listed are left out, so no directory is tried or named twice
  // under one spelling. Paths are compared as text, which is why those that may hold ".." are
  // normalized first.
  auto add = [&order](const fs::path& dir) {
    if (!dir.empty() && std::find(order.begin(), order.end(), dir) == order.end())
      order.push_back(dir);
  };
  add(places.cwd);
  if (!places.exe_dir.empty()) add(places.exe_dir / "data");
  if (!places.exe_dir.empty() && !places.from_exe_dir.empty())
    add((places.exe_dir / places.from_exe_dir).lexically_normal());
  add(places.install_dir.lexically_normal());
  return order;
}

namespace {

// Only the marker file is looked for, not the pictures themselves. With the error code, a
// directory that is missing or cannot be read counts as no instead of throwing.
bool holds_pictures(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / DATA_MARKER, ec);
}

// One line that says where the pictures were looked for.
std::string no_pictures_message(const Options& options, const DataPlaces& places) {
  // With --data no other place was tried, so only that directory is named.
  if (options.data)
    return "no picture files (" + std::string(DATA_MARKER) + ") in " + options.data->string();
  std::string looked;
  for (const fs::path& dir : data_search_order(places))
    looked += (looked.empty() ? "" : ", ") + dir.string();
  return "no picture files (" + std::string(DATA_MARKER) + ") found; looked in " + looked +
         " (give --data DIR)";
}

}  // namespace

// A directory given with --data is returned unchecked and with no fallback to the other places;
// run_program looks for the marker in it afterwards. An empty path means no place had the
// pictures.
fs::path find_data_dir(const Options& options, const DataPlaces& places) {
  if (options.data) return *options.data;
  for (const fs::path& dir : data_search_order(places))
    if (holds_pictures(dir)) return dir;
  return {};
}

namespace {

// The files a run writes, each with its option, in the order they are written.
std::vector<std::pair<std::string_view, fs::path>> outputs_of(const Options& o) {
  std::vector<std::pair<std::string_view, fs::path>> files;
  // The pairs hold pointers to the options' optional paths, and those not set are left out. A new
  // option that writes a file has to be added here, or output_clash will not compare it.
  for (const auto& [name, path] : {std::pair{"--transcript", &o.transcript},
                                   {"--dump-audio", &o.dump_audio},
                                   {"--dump-state", &o.dump_state},
                                   {"--dump-screen", &o.dump_screen},
                                   {"--record", &o.record}})
    if (*path) files.emplace_back(name, **path);
  return files;
}

bool is_picture(const fs::path& p) {
  std::string ext = p.extension().string();
  // Upper-casing lets "paths.bpk" count as a picture too. The cast to unsigned char is needed
  // because toupper is undefined for negative values, which a plain char may hold.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".PIC" || ext == ".BPK";
}

// An output that would overwrite the script, a picture or another output, else
// empty. A device (/dev/null) may take any number of them.
std::string output_clash(const Options& o, const fs::path& data_dir) {
  const auto files = outputs_of(o);
  std::error_code ec;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto& [name, path] = files[i];
    // Something that exists but is no regular file is passed over. A path that does not exist yet
    // goes on to the checks, since two options may name the same new file.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) continue;
    const std::string shown = std::string(name) + " " + path.string();
    if (o.script && same_file(path, *o.script)) return shown + " is the script";
    // Looking only at earlier files compares each pair once, and the message starts with the later
    // option: "--dump-state out.txt is the file of --transcript too".
    for (std::size_t j = 0; j < i; ++j)
      if (same_file(path, files[j].second))
        return shown + " is the file of " + std::string(files[j].first) + " too";
    // A file that does not exist cannot be one of the pictures, so the directory is read only for
    // one that does.
    if (!data_dir.empty() && fs::exists(path, ec))
      for (const auto& entry : fs::directory_iterator(data_dir, ec))
        if (is_picture(entry.path()) && same_file(path, entry.path()))
          return shown + " is a picture the game reads";
  }
  return {};
}

// What went to standard output reached it, or the program fails.
int written_out(std::ostream& out, std::ostream& err) {
  // The flush pushes out buffered text, so a full disk or closed pipe shows up here and not after
  // the status is decided. The stream also tests false if an earlier write failed.
  if (out.flush()) return 0;
  return fail(err, std::string("cannot write to standard output: ") + std::strerror(errno), 1);
}

}  // namespace

// The checks run from cheap to costly, and all come before the runner that writes files. Help and
// version are answered before the pictures are looked for, so they work without them, but only
// after the whole command line has parsed: a bad option beside --help still ends in status 2.
int run_program(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                const DataPlaces& places, const WindowRunner& window) {
  ParsedCommandLine cl = parse_command_line(args);
  if (!cl.error.empty()) return fail(err, cl.error, 2);
  const Options& o = cl.options;
  if (o.help) {
    out << usage_text();
    return written_out(out, err);
  }
  if (o.version) {
    out << version_text();
    return written_out(out, err);
  }
  if (o.data) {
    std::error_code ec;
    // Opened only for its error: holds_pictures would turn a missing or unreadable directory into
    // a plain no, and the reason would be lost.
    fs::directory_iterator probe(*o.data, ec);
    if (ec)
      return fail(err, "cannot read the data directory " + o.data->string() + ": " + ec.message(),
                  1);
  }
  fs::path data_dir = find_data_dir(o, places);
  // Catches both a --data directory without the marker and a search that found nothing.
  if (!holds_pictures(data_dir)) return fail(err, no_pictures_message(o, places), 1);
  if (std::string clash = output_clash(o, data_dir); !clash.empty()) return fail(err, clash, 2);
  // The runner cannot be null here, because backend_mismatch has already refused a row without one
  // while parsing. BackendRun holds references to this function's locals, so a runner must not
  // keep them after it returns.
  return chosen_backend(o).run({o, data_dir, out, err, window});
}

}  // namespace kessamoor
