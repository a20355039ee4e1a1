// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own modules (the window, the voice), each loaded only when it is
// needed: beside the program in a build, in its lib/kessamoor once installed (found
// from where the program is, so that a moved install works), else where it was
// installed to.
#pragma once

#include <filesystem>
#include <string>

namespace kessamoor {

// The address of `symbol` in the module `name` (its file is the name with the
// system's ending, .so or .dll), or nullptr with the reason in `why`.
const void* module_entry(const char* name, const char* symbol, std::string& why);
// The same, from the module's file in `dir` alone.
const void* module_entry_in(const std::filesystem::path& dir, const char* name, const char* symbol,
                            std::string& why);

}  // namespace kessamoor
