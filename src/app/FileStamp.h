#pragma once

#include <QString>

#include <optional>

namespace tavir {

// What a file looked like at one moment: enough to tell that it was written or replaced since
// (a save by rename leaves a file of another inode, even of the same size and time).
struct FileStamp {
    qint64 size = 0;
    // The last change of the contents, in nanoseconds of the file system's clock.
    qint64 modifiedNs = 0;
    // Which file it is: the device and the inode (0 where the platform does not tell).
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path (a link counts as the file it names); none when there is
// no such file.
std::optional<FileStamp> StampOf(const QString& path);

} // namespace tavir
