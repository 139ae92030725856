/*
 * Reads a regular file's size and modification time, and outside Windows its device and inode,
 * into a FileStamp that can be compared with a later one. An empty path, a failed query or
 * anything but a regular file gives no stamp.
 */
#include "app/FileStamp.h"

#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tavir {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
qint64 ToNanoseconds(fs::file_time_type time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}
#endif

} // namespace

std::optional<FileStamp> StampOf(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
#ifdef _WIN32
    std::error_code error;
    const fs::path file = ToPath(path);
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const auto size = fs::file_size(file, error);
    // Skipped after a failed file_size, because a successful last_write_time would clear the error
    // and hide the failure.
    const auto modified = error ? fs::file_time_type() : fs::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    return FileStamp{static_cast<qint64>(size), ToNanoseconds(modified)};
#else
    // One look at the file, so that size, time and inode belong to the same moment.
    struct stat status {};
    if (::stat(ToPath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Seconds and nanoseconds are joined into one count: 5 s and 20 ns give 5000000020.
    const std::chrono::nanoseconds modified = std::chrono::seconds(status.st_mtim.tv_sec) +
                                              std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return FileStamp{static_cast<qint64>(status.st_size), modified.count(),
                     static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
#endif
}

} // namespace tavir
