/*
 * Names temporary files after the process that writes them and clears away those whose writer has
 * gone. A writer takes a name from OwnedTemporaryName, opens the file and calls LockAsOwner on the
 * descriptor. RemoveLeftovers later reads the process id back out of each name with OwnerOf,
 * passes over ids that still run, and hands the rest to RemoveIfUnlocked, which unlinks a file
 * after winning its lock. The name format is thus shared between OwnedTemporaryName and OwnerOf
 * and has to change in both. On Windows the lock and the removal do nothing.
 */
#include "document/LeftoverFiles.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavir {
namespace {

long long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return ::getpid();
#endif
}

#ifndef _WIN32
// The process id in a name that OwnedTemporaryName made with prefix and suffix; 0 otherwise.
pid_t OwnerOf(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // The size test also guards the subtraction below: with prefix "ab" and suffix "ba" the name
    // "aba" passes both tests, yet 3 - 2 - 2 would wrap round to a huge length.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) ||
        name.size() <= prefix.size() + suffix.size()) {
        return 0;
    }
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    long long pid = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    // The id must be followed by "-" and at least one more character. "4711-0badcafe" gives 4711,
    // while "4711", "4711-" and "-5-x" give 0. The upper bound keeps the cast to pid_t from
    // changing the value.
    const bool named = error == std::errc() && end != middle.data() &&
                       end + 1 < middle.data() + middle.size() && *end == '-' && pid > 0 &&
                       pid <= 0x7fffffff;
    return named ? static_cast<pid_t>(pid) : 0;
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and just asks whether the process exists. EPERM means that it
    // exists but belongs to someone else, so it counts as running. An id the system has given to a
    // new process also counts, and the file then stays for a later call.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The file at name in the folder, if it is still the one that was opened, unless someone holds
// its lock.
void RemoveIfUnlocked(int folder, const char* name) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer, and O_NOFOLLOW
    // makes it fail on a symbolic link.
    const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    struct stat opened {};
    struct stat named {};
    // The order matters: the lock is taken first, and then the name is looked up again. If the
    // name was given to another file between the open and the lock, device or inode differ and the
    // new file stays. The lock is held over the unlink and ends with the close.
    if (::fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
        ::unlinkat(folder, name, 0);
    }
    ::close(file);
}
#endif

} // namespace

std::string OwnedTemporaryName(std::string_view prefix, std::string_view suffix) {
    std::random_device random;
    char part[16];
    // Eight hex digits and the closing null need 9 of the 16 bytes. The random part lets one
    // process have several such files; whether the name is already taken is not looked up here.
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    std::string name(prefix);
    name += std::to_string(ProcessId());
    name += '-';
    name += part;
    name += suffix;
    return name;
}

bool LockAsOwner(int descriptor) {
#ifdef _WIN32
    (void)descriptor; // Windows keeps an open file from being removed anyway
    return true;
#else
    // The lock belongs to the open file, so it lasts until the descriptor and its duplicates are
    // closed. Closing the file early lets a later RemoveLeftovers win the lock once the process
    // has ended.
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
#endif
}

void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix,
                     std::string_view suffix) {
#ifdef _WIN32
    (void)folder;
    (void)prefix;
    (void)suffix;
#else
    // An empty path, such as the parent of a bare file name, stands for the current folder. A
    // folder that cannot be opened is passed over without an error.
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) {
        return;
    }
    // The names first: the folder is not changed while it is read.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = OwnerOf(entry->d_name, prefix, suffix);
        // Names that OwnerOf does not recognise give 0 and stay. The process's own files are left
        // out without asking the system about its id.
        if (owner != 0 && owner != ::getpid() && !ProcessRuns(owner)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : leftovers) {
        RemoveIfUnlocked(::dirfd(listing), name.c_str());
    }
    ::closedir(listing);
#endif
}

} // namespace tavir
