#include "app/FileLocks.h"

#include <QFile>

#include <map>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tavir {
namespace {

#ifdef _WIN32
using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;

Handle OpenLockFile(const QString& path, bool create) {
    return CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
bool TryLock(Handle file) {
    OVERLAPPED start{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start);
}
void CloseLockFile(Handle file) {
    CloseHandle(file);
}
void DeleteLockFile(const QString& path) {
    DeleteFileW(reinterpret_cast<LPCWSTR>(path.utf16()));
}
#else
using Handle = int;
constexpr Handle kNoHandle = -1;

Handle OpenLockFile(const QString& path, bool create) {
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    return ::open(QFile::encodeName(path).constData(), flags, 0600);
}
bool TryLock(Handle file) {
    return ::flock(file, LOCK_EX | LOCK_NB) == 0;
}
void CloseLockFile(Handle file) {
    ::close(file);
}
void DeleteLockFile(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}
#endif

// The locks this process holds, by path. A lock taken a second time through another handle
// would refuse this process too, so it is looked up here first.
struct HeldLocks {
    std::mutex mutex;
    std::map<QString, Handle> byPath;
};

HeldLocks& Held() {
    static HeldLocks held;
    return held;
}

enum class Attempt { NoFile, HeldElsewhere, Taken };

// Opens the lock file that is there and tries its lock; file is open when it was taken.
Attempt TakeExistingLock(const QString& path, Handle& file) {
    file = OpenLockFile(path, false);
    if (file == kNoHandle) {
        return Attempt::NoFile;
    }
    if (!TryLock(file)) {
        CloseLockFile(file);
        return Attempt::HeldElsewhere;
    }
    return Attempt::Taken;
}

} // namespace

bool HoldFileLock(const QString& path) {
    HeldLocks& held = Held();
    const std::lock_guard guard(held.mutex);
    if (held.byPath.contains(path)) {
        return true;
    }
    const Handle file = OpenLockFile(path, true);
    if (file == kNoHandle) {
        return false;
    }
    if (!TryLock(file)) {
        CloseLockFile(file);
        return false;
    }
    held.byPath.emplace(path, file);
    return true;
}

bool IsFileLocked(const QString& path) {
    HeldLocks& held = Held();
    const std::lock_guard guard(held.mutex);
    if (held.byPath.contains(path)) {
        return true;
    }
    Handle file = kNoHandle;
    switch (TakeExistingLock(path, file)) {
    case Attempt::Taken:
        CloseLockFile(file);
        return false;
    case Attempt::HeldElsewhere:
        return true;
    case Attempt::NoFile:
        break;
    }
    return false; // no lock file, no process that holds it
}

void RemoveLockFile(const QString& path) {
    HeldLocks& held = Held();
    const std::lock_guard guard(held.mutex);
    Handle file = kNoHandle;
    if (const auto own = held.byPath.find(path); own != held.byPath.end()) {
        file = own->second;
        held.byPath.erase(own);
    } else if (TakeExistingLock(path, file) != Attempt::Taken) {
        return;
    }
    // Removed while locked: a process that opens it now finds it locked until it is gone.
    DeleteLockFile(path);
    CloseLockFile(file);
}

} // namespace tavir
