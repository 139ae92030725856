#pragma once

#include <string_view>

namespace tavir {

// The desktop entries, the file types and the icon the package installs, with the program called
// by its name; a program run from a build tree writes them for its user with its own path.
std::string_view InstalledDesktopFile(int number);
// The same by file name ("tavir-quantitativ.desktop").
std::string_view InstalledDesktopFileNamed(std::string_view fileName);

} // namespace tavir
