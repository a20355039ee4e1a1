// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/user_dirs.h"

#include <optional>
#include <system_error>

#include "platform/host/files/output_file.h"
#include "platform/host/os/regular_file.h"

namespace kessamoor {

namespace fs = std::filesystem;

// Settings are a few short lines: a file much larger is not ours.
constexpr std::size_t MOST_SETTINGS_BYTES = 65536;

// The file name is also an output: cleared, it makes run_in_window skip saving for the whole game,
// while a missing file keeps its name and is created by the first save.
PortSettings load_settings(fs::path& file, std::ostream& err) {
  RegularFile in(file, RegularFile::TO_READ);
  if (in.found() == RegularFile::ABSENT) return {};
  std::optional<std::string> text = in.read_all(MOST_SETTINGS_BYTES);
  if (!text) {
    // No text has three causes, told apart in this order: not a file, then an empty why() for one
    // over MOST_SETTINGS_BYTES, then a read that failed with a reason.
    err << "kessamoor: " << file.string() << " "
        << (in.found() == RegularFile::NOT_A_FILE ? "is not a file"
            : in.why().empty()                    ? "is too large to be the settings"
                                                  : "cannot be read: " + in.why())
        << "; the settings are the defaults, and are not saved\n";
    file.clear();
    return {};
  }
  ParsedSettings parsed = parse_settings(*text);
  // Unlike the case above, the name is kept here, so the next save replaces the damaged file.
  if (!parsed.error.empty())
    err << "kessamoor: " << file.string() << ": " << parsed.error
        << "; the settings start again from their defaults\n";
  return parsed.settings;
}

std::string save_settings(const fs::path& file, const PortSettings& s) {
  std::error_code ec;
  // With ec given, a failure here does not throw; the write below is what reports a folder that is
  // not there.
  fs::create_directories(file.parent_path(), ec);
  // Only a file is replaced: a pipe or a device would be written into, or wait.
  if (RegularFile(file, RegularFile::TO_READ).found() == RegularFile::NOT_A_FILE)
    return "cannot write " + file.string() + ": it is not a file";
  return write_output_file(file, settings_text(s));
}

// Works on a copy, so the caller's remembered settings stay free of command line values. With a
// saved scale of 3 and only --volume given, scale stays 3.
PortSettings with_command_line(PortSettings s, const Options& o) {
  if (o.was_given("--scale")) s.scale = o.scale;
  if (o.was_given("--fullscreen")) s.fullscreen = o.fullscreen;
  if (o.was_given("--aspect")) s.aspect = o.aspect;
  if (o.was_given("--volume")) s.volume = o.volume;
  if (o.was_given("--read-aloud")) s.read_aloud = o.read_aloud;
  if (o.was_given("--language")) s.language = o.language;
  return s;
}

}  // namespace kessamoor
