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

#ifndef _WIN32
// The folder of the sockets and locks by which the program's processes find each other: the
// user's runtime folder (XDG_RUNTIME_DIR, else runtime-USER in the temporary folder, made when
// missing) when it belongs to the user with mode 0700; otherwise, since anyone may have made
// such a folder first, a private folder under the user's cache folder. Empty when neither can
// be had.
std::filesystem::path InstanceFolder();
#endif

} // namespace tavir
