#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace tavir {

// The system's reason for the error in the user's language (as the locale names it); "Keine
// Fehlermeldung verfügbar." when the system has none.
std::string SystemErrorText(const std::error_code& error);

// Writes the bytes of a file; false, with errno set, when that fails.
using WriteFileBytes = std::function<bool(std::FILE*)>;

enum class Existing { Replace, Keep };

// Writes through write into a new file beside the target, flushes it to the disk and only then
// puts it in the target's place, and flushes the folder too: after a power cut the target is the
// old file or the new one, never empty or half. The replaced file's rights stay: owner, group and
// mode, its access control list and extended attributes. A symbolic link keeps pointing to the
// file it names; a read-only file, and anything that is not a regular file, is not replaced.
// Where a new file cannot take the old one's place (the file has further hard links, or the
// folder lets the user write the file but not create or replace one), the file is written in
// place, its old content kept in memory and in the recovery folder until the new one is on disk,
// and put back when the write fails. With Existing::Keep nothing is replaced, also not a file
// that appears while this one is written. Leftovers of saves into the same folder whose process
// was killed are removed first. Throws XmlError with a German text when the save fails.
void SaveSafely(const std::filesystem::path& path, const WriteFileBytes& write,
                Existing existing = Existing::Replace);

// Writes bytes as a file readable by the user alone the same durable way, for the program's own
// files (recovery copies); the system's reason when that fails.
std::error_code WritePrivateFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace tavir
