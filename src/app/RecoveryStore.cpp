#include "app/RecoveryStore.h"

#include "app/FileLocks.h"
#include "app/FileNameBytes.h"
#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/PrivateFolder.h"
#include "document/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavir {
namespace {

constexpr char kReportExtension[] = ".quant";
constexpr char kInfoExtension[] = ".json";
constexpr char kLockExtension[] = ".lock";

#ifndef _WIN32
// The folder itself (never what a link in its place names) belongs to the user.
bool IsOwnFolder(const struct stat& status) {
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}
#endif

// Readable by the user alone (the copies hold whole reports), written beside its final name and
// flushed to the disk before it takes that name.
QString WriteFile(const QString& path, std::string_view bytes) {
    const std::error_code error = WritePrivateFile(ToPath(path), bytes);
    return error ? QString::fromLocal8Bit(SystemErrorText(error)) : QString();
}

// The parts of a stamp, as text: JSON numbers lose nanoseconds and large inodes.
constexpr const char* kStampKeys[] = {"originalSize", "originalModified", "originalDevice",
                                      "originalInode"};

std::optional<FileStamp> StampIn(const QJsonObject& info) {
    bool read[4] = {};
    const auto part = [&](int index) {
        return info.value(QLatin1String(kStampKeys[index])).toString().toULongLong(&read[index]);
    };
    const FileStamp stamp{static_cast<qint64>(part(0)), static_cast<qint64>(part(1)), part(2),
                          part(3)};
    // A copy of an older build names no inode: it cannot tell that the file is the same.
    return std::ranges::all_of(read, std::identity()) ? std::optional(stamp) : std::nullopt;
}

void PutStamp(QJsonObject& info, const FileStamp& stamp) {
    const quint64 parts[] = {static_cast<quint64>(stamp.size),
                             static_cast<quint64>(stamp.modifiedNs), stamp.device, stamp.inode};
    for (int index = 0; index < 4; ++index) {
        info.insert(QLatin1String(kStampKeys[index]), QString::number(parts[index]));
    }
}

RecoveryCopy ReadCopy(const QFileInfo& report, qint64 pid) {
    // The report's own change time stands in for savedAt until the description gives a valid one.
    RecoveryCopy copy{report.completeBaseName(), pid, report.filePath(), {}, std::nullopt,
                      report.lastModified()};
    QFile infoFile(report.path() + u'/' + copy.name + QLatin1String(kInfoExtension));
    // A copy whose description is missing or damaged is still offered, as a report never saved.
    if (infoFile.open(QIODevice::ReadOnly) && infoFile.size() < 64 * 1024) {
        // Damaged JSON gives an empty object, so the path stays empty and the stamp unset.
        const QJsonObject info = QJsonDocument::fromJson(infoFile.readAll()).object();
        copy.originalPath = info.value(QStringLiteral("original")).toString();
        copy.originalStamp = StampIn(info);
        const QDateTime saved =
            QDateTime::fromString(info.value(QStringLiteral("saved")).toString(), Qt::ISODate);
        if (saved.isValid()) {
            copy.savedAt = saved;
        }
    }
    return copy;
}

} // namespace

QString C_RecoveryStore::DefaultFolder() {
#ifdef _WIN32
    return QString::fromStdU16String(RecoveryFolder().u16string());
#else
    return TextOfFileNameBytes(RecoveryFolder().native());
#endif
}

// Process 4711 gets "4711-" and 16 hexadecimal digits, padded with zeros. The pattern in List must
// keep matching this form, or copies would not be found again.
QString C_RecoveryStore::NewCopyName() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QString C_RecoveryStore::PathOf(const QString& name, const char* extension) const {
    return m_folder + u'/' + name + QLatin1String(extension);
}

QString C_RecoveryStore::Write(const QString& name, std::string_view reportBytes,
                               const QString& originalPath,
                               const std::optional<FileStamp>& originalStamp) const {
    if (const std::string failure = CreatePrivateFolder(ToPath(m_folder)); !failure.empty()) {
        return ToQt(failure);
    }
    // Before the copy: no other process may take it for abandoned while this one writes it.
    if (!HoldFileLock(PathOf(name, kLockExtension))) {
        return Message(message::kLockRefused);
    }
    if (QString failure = WriteFile(PathOf(name, kReportExtension), reportBytes);
        !failure.isEmpty()) {
        return failure;
    }
    QJsonObject info{
        {QStringLiteral("original"), originalPath},
        {QStringLiteral("saved"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    if (const std::optional<FileStamp> stamp =
            originalStamp ? originalStamp : StampOf(originalPath)) {
        PutStamp(info, *stamp);
    }
    const QByteArray infoBytes = QJsonDocument(info).toJson();
    return WriteFile(PathOf(name, kInfoExtension),
                     std::string_view(infoBytes.constData(), infoBytes.size()));
}

void C_RecoveryStore::Remove(const QString& name) const {
    // The description goes first: a crash in between leaves a copy that is still offered, never
    // a description of nothing.
    QFile::remove(PathOf(name, kInfoExtension));
    QFile::remove(PathOf(name, kReportExtension));
    // Last, so that the lock marks the copy as in use until its report is gone.
    RemoveLockFile(PathOf(name, kLockExtension));
}

std::vector<RecoveryCopy> C_RecoveryStore::List() const {
    // At most 18 digits, so the conversion to qint64 below cannot overflow. Report files with
    // other names are passed over.
    static const QRegularExpression copyName(QStringLiteral("^([0-9]{1,18})-[0-9a-f]+$"));
    std::vector<RecoveryCopy> copies;
#ifndef _WIN32
    // Copies in a folder someone else controls are not this user's work.
    struct stat status {};
    // lstat looks at a link itself, which is no folder and so gives an empty list, as does a
    // folder not yet created.
    if (::lstat(QFile::encodeName(m_folder).constData(), &status) != 0 || !IsOwnFolder(status)) {
        return copies;
    }
#endif
    // Half-written files do not match: WriteFile's temporary names end in ".tmp", not in ".quant".
    const QFileInfoList files = QDir(m_folder).entryInfoList(
        {u'*' + QLatin1String(kReportExtension)}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = copyName.match(file.completeBaseName());
        if (match.hasMatch()) {
            copies.push_back(ReadCopy(file, match.captured(1).toLongLong()));
        }
    }
    std::ranges::sort(copies, {}, &RecoveryCopy::savedAt);
    return copies;
}

std::vector<RecoveryCopy> C_RecoveryStore::Abandoned() const {
    std::vector<RecoveryCopy> copies = List();
    std::erase_if(copies, [this](const RecoveryCopy& copy) {
        return IsFileLocked(PathOf(copy.name, kLockExtension));
    });
    return copies;
}

RecoveryCopy C_RecoveryStore::CopyAt(const QString& reportPath) {
    // The file name is not parsed here, so a report under any name will do and pid is 0 even for
    // one that begins with a process id.
    return ReadCopy(QFileInfo(reportPath), 0);
}

} // namespace tavir
