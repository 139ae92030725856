#pragma once

#include <filesystem>

namespace tavir {

#ifndef _WIN32
// Gives the new file open at descriptor the rights of the file it is to replace: its owner and
// group where the process may set them (always for the administrator, the group alone where the
// user belongs to it; a file that would get someone else's owner is still written, as the user's
// own), its extended attributes with its access control list, and its mode. Changes only the
// open file, never what a link put in its place names. False, with errno set, when that fails.
bool TakeOverRights(int descriptor, const std::filesystem::path& replaced);
#endif

} // namespace tavir
