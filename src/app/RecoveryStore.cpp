#include "app/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr char kReportExtension[] = ".quant";
constexpr char kInfoExtension[] = ".json";

// Readable by the user alone: the copies hold whole reports.
QString CreatePrivateFolder(const QString& folder) {
    const fs::path path(folder.toStdU16String());
    std::error_code error;
    fs::create_directories(path, error);
    if (!error) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

QString WriteFile(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size &&
        file.commit()) {
        return {};
    }
    return file.errorString();
}

RecoveryCopy ReadCopy(const QFileInfo& report, qint64 pid) {
    RecoveryCopy copy{report.completeBaseName(), pid, report.filePath(), {}, report.lastModified()};
    QFile infoFile(report.path() + u'/' + copy.name + QLatin1String(kInfoExtension));
    // A copy whose description is missing or damaged is still offered, as a report never saved.
    if (infoFile.open(QIODevice::ReadOnly) && infoFile.size() < 64 * 1024) {
        const QJsonObject info = QJsonDocument::fromJson(infoFile.readAll()).object();
        copy.originalPath = info.value(QStringLiteral("original")).toString();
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
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/tavir-quantitativ/wiederherstellung");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/wiederherstellung");
#endif
}

QString C_RecoveryStore::NewCopyName() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QString C_RecoveryStore::PathOf(const QString& name, const char* extension) const {
    return m_folder + u'/' + name + QLatin1String(extension);
}

QString C_RecoveryStore::Write(const QString& name, std::string_view reportBytes,
                               const QString& originalPath) const {
    if (QString failure = CreatePrivateFolder(m_folder); !failure.isEmpty()) {
        return failure;
    }
    if (QString failure = WriteFile(PathOf(name, kReportExtension), reportBytes);
        !failure.isEmpty()) {
        return failure;
    }
    const QJsonObject info{
        {QStringLiteral("original"), originalPath},
        {QStringLiteral("saved"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    const QByteArray infoBytes = QJsonDocument(info).toJson();
    return WriteFile(PathOf(name, kInfoExtension),
                     std::string_view(infoBytes.constData(), infoBytes.size()));
}

void C_RecoveryStore::Remove(const QString& name) const {
    // The description goes first: a crash in between leaves a copy that is still offered, never
    // a description of nothing.
    QFile::remove(PathOf(name, kInfoExtension));
    QFile::remove(PathOf(name, kReportExtension));
}

std::vector<RecoveryCopy> C_RecoveryStore::List() const {
    static const QRegularExpression copyName(QStringLiteral("^([0-9]{1,18})-[0-9a-f]+$"));
    std::vector<RecoveryCopy> copies;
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
    const qint64 self = QCoreApplication::applicationPid();
    std::erase_if(copies, [self](const RecoveryCopy& copy) {
        return copy.pid != self && IsProcessRunning(copy.pid);
    });
    return copies;
}

bool IsProcessRunning(qint64 pid) {
    if (pid <= 0) {
        return false;
    }
#ifdef _WIN32
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    if (pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

} // namespace tavir
