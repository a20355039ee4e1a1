// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/user_dirs.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/host/files/output_file.h"

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

fs::path user_dir(const char* xdg, const char* home, const char* under_home) {
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "kessamoor";
  if (home && fs::path(home).is_absolute()) return fs::path(home) / under_home / "kessamoor";
  return {};
}

}  // namespace

fs::path state_dir(const char* xdg_state_home, const char* home) {
  return user_dir(xdg_state_home, home, ".local/state");
}

fs::path config_dir(const char* xdg_config_home, const char* home) {
  return user_dir(xdg_config_home, home, ".config");
}

PortSettings load_settings(const fs::path& file, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  ParsedSettings parsed = parse_settings(text);
  if (!parsed.error.empty())
    err << "kessamoor: " << file.string() << ": " << parsed.error
        << "; the settings start again from their defaults\n";
  return parsed.settings;
}

std::string save_settings(const fs::path& file, const PortSettings& s) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return write_output_file(file, settings_text(s));
}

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
