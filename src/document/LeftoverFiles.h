#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavir {

// Temporary files that say whose they are: the name carries the id of the writing process, and
// the process holds a lock on the open file for as long as it writes. So what a process killed
// half way left behind can be told from what a running one still writes, and removed.

// prefix, the process id, "-", a random part and suffix.
std::string OwnedTemporaryName(std::string_view prefix, std::string_view suffix);

// Takes this process's lock on the open file (never waits); false when the system refuses it
// (a file system without locks), and then the file is never taken for a leftover.
bool LockAsOwner(int descriptor);

// Removes the user's files in folder that OwnedTemporaryName named with prefix and suffix and
// whose process is gone: no process of that id runs and no one holds the file's lock. A file of
// a live process, of another user, or anything that is not a regular file stays.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix,
                     std::string_view suffix);

} // namespace tavir
