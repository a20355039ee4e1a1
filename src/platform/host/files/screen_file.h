// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the screen to files: a 320x200 PNG of the screen as shown, or the raw
// 16384 bytes of screen memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "graphics/draw.h"

namespace kessamoor {

// Each returns an empty string, or one line saying what went wrong.
std::string write_screen_png(const Screen& screen, const std::filesystem::path& path);
std::string write_screen_raw(const Screen& screen, const std::filesystem::path& path);
// A name ending in .png (any case) gets the PNG; any other the raw bytes.
std::string write_screen_dump(const Screen& screen, const std::filesystem::path& path);

// Any picture as a PNG: width x height pixels of 0xAARRGGBB, row by row.
std::string write_argb_png(std::span<const uint32_t> pixels, int width, int height,
                           const std::filesystem::path& path);

// Where screenshots go: the Pictures folder, as `xdg-user-dir PICTURES` names it
// (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, else in the environment),
// when that folder exists; else $HOME. Never the current directory, which may be
// the program's data. Empty when there is no HOME either. env looks a variable up.
using EnvLookup = std::function<const char*(const char*)>;
std::filesystem::path screenshot_dir(const EnvLookup& env);

// The first of DIR/kessamoor-0001.png, -0002.png ... that does not exist yet
// (created empty, so that no two callers take the same one); or none, and the line
// that says why.
struct ScreenshotName {
  std::filesystem::path path;
  std::string error;
};
ScreenshotName claim_screenshot_path(const std::filesystem::path& dir);

}  // namespace kessamoor
