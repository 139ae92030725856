#pragma once

#include <filesystem>
#include <string>

namespace tavir {

// The user's folder of recovery copies: under the user's state folder (XDG) on Linux, under the
// local application data elsewhere. It also keeps the old content of a file while a save
// overwrites that file in place.
std::filesystem::path RecoveryFolder();

// Creates the folder (and those above it) readable by the user alone. The folder itself is looked
// at, never what a link in its place names, so no one else's folder is ever changed or written
// into. The German reason when it cannot be used, empty otherwise.
std::string CreatePrivateFolder(const std::filesystem::path& folder);

} // namespace tavir
