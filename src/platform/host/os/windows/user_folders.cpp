// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host/os/user_folders.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <system_error>

namespace kessamoor {

namespace fs = std::filesystem;

namespace {

// Asks Windows where the user's folders are and adds the program's own folder name to two of them.
// The system allocates the name, so it is freed whether or not the call succeeded; freeing null
// does nothing.
fs::path known_folder(REFKNOWNFOLDERID id) {
  PWSTR name = nullptr;
  fs::path folder;
  if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &name) == S_OK) folder = name;
  ::CoTaskMemFree(name);
  return folder;
}

}  // namespace

UserFolders user_folders() {
  const fs::path local = known_folder(FOLDERID_LocalAppData);
  const fs::path roaming = known_folder(FOLDERID_RoamingAppData);
  fs::path pictures = known_folder(FOLDERID_Pictures);
  std::error_code ec;
  if (pictures.empty() || !fs::is_directory(pictures, ec))
    pictures = known_folder(FOLDERID_Profile);
  // An empty base must stay empty: joined with "kessamoor" it would become a relative path, in
  // whatever folder is current.
  return {local.empty() ? local : local / "kessamoor",
          roaming.empty() ? roaming : roaming / "kessamoor", pictures};
}

}  // namespace kessamoor
