#include "app/FileTypeRegistration.h"

#include "app/DesktopFiles.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"

#include <QDir>

#include <QStringList>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#endif

namespace tavir {
namespace {

QString RegistrationError(const QString& systemText, const QString& target) {
    const std::string_view message = MessageText(message::kRegistrationFailed);
    return QString::fromUtf8(message.data(), qsizetype(message.size())) + QStringLiteral("\n\n- ") +
           systemText + QStringLiteral("\n  => ") + target;
}

} // namespace

#ifdef Q_OS_WIN

namespace {

struct RegistryRow {
    QString key;
    QString value;
};

QString ReadDefaultValue(const QString& key) {
    wchar_t buffer[500] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(key.utf16()),
                                        nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size);
    return status == ERROR_SUCCESS ? QString::fromWCharArray(buffer).trimmed() : QString();
}

LSTATUS WriteDefaultValue(const QString& key, const QString& value) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(key.utf16()), nullptr,
                           REG_SZ, value.utf16(), DWORD((value.size() + 1) * sizeof(wchar_t)));
}

} // namespace

QString RegisterFileTypes(const QString& programPath, const QString& /*dataHome*/,
                          const QStringList& /*systemDataDirs*/) {
    const QString program = u'"' + QDir::toNativeSeparators(programPath) + u'"';
    const QString open = program + QStringLiteral(" \"%1\"");
    const QString print = program + QStringLiteral(" /p \"%1\"");
    // The "/" in the verb is part of the key name, which QSettings could not express.
    const RegistryRow rows[] = {
        {QStringLiteral(".quant"), QStringLiteral("TAVIRquantitativ")},
        {QStringLiteral(".quantv"), QStringLiteral("TAVIRquantitativ")},
        {QStringLiteral("TAVIRquantitativ"), QStringLiteral("TAVIR quantitativ")},
        {QStringLiteral("TAVIRquantitativ\\shell\\open\\command"), open},
        {QStringLiteral("TAVIRquantitativ\\shell\\Ansicht/Drucken\\command"), print},
        {QStringLiteral(".wve"), QStringLiteral("TAVIRquantitativ.Ansicht")},
        {QStringLiteral("TAVIRquantitativ.Ansicht"),
         QStringLiteral("TAVIR quantitativ - Ansicht/Drucken")},
        {QStringLiteral("TAVIRquantitativ.Ansicht\\shell\\Ansicht/Drucken\\command"), print},
    };
    for (const RegistryRow& row : rows) {
        const QString key = QStringLiteral("Software\\Classes\\") + row.key;
        if (ReadDefaultValue(key) == row.value) {
            continue;
        }
        const LSTATUS status = WriteDefaultValue(key, row.value);
        if (status != ERROR_SUCCESS) {
            return RegistrationError(qt_error_string(int(status)),
                                     QStringLiteral("HKEY_CURRENT_USER\\") + key);
        }
    }
    return {};
}

#else

namespace {

struct DesktopFile {
    QString folder; // below the data home; also what the update tool is run on
    QString fileName;
    QByteArray content;
    QString updateTool;
};

// The program path as one argument of an Exec key: quoted, with the characters that stay special
// inside quotes escaped, then escaped once more for the key's string value.
QString ExecProgram(const QString& programPath) {
    QString quoted(u'"');
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted += u'"';
    return quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
}

// A file as the package installs it, with the program's name in its Exec keys replaced by the
// program's path.
QByteArray WithProgram(std::string_view fileName, const QString& program) {
    const std::string_view installed = InstalledDesktopFileNamed(fileName);
    return QString::fromUtf8(installed.data(), qsizetype(installed.size()))
        .replace(QStringLiteral("\nExec=tavir-quantitativ "),
                 QStringLiteral("\nExec=") + program + u' ')
        .toUtf8();
}

bool HasContent(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

// Whether the file is one this program wrote for its user, whichever program path it names.
bool IsOurs(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) &&
           file.read(64 * 1024).contains(QByteArrayLiteral("TAVIR quantitativ"));
}

// Empty on success, else the system's error text.
QString Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace

QString RegisterFileTypes(const QString& programPath, const QString& dataHome,
                          const QStringList& systemDataDirs) {
    const QString program = ExecProgram(programPath);
    const QString applications = QStringLiteral("applications");
    const QString updateDesktop = QStringLiteral("update-desktop-database");
    // The types first: a desktop entry names them.
    const DesktopFile files[] = {
        {QStringLiteral("mime"), QStringLiteral("packages/tavir-quantitativ.xml"),
         WithProgram("tavir-quantitativ.xml", program), QStringLiteral("update-mime-database")},
        {applications, QStringLiteral("tavir-quantitativ.desktop"),
         WithProgram("tavir-quantitativ.desktop", program), updateDesktop},
        {applications, QStringLiteral("tavir-quantitativ-ansicht.desktop"),
         WithProgram("tavir-quantitativ-ansicht.desktop", program), updateDesktop},
        // The icon the entries and the types name; the desktop reads a user's icon folder
        // without a cache.
        {QStringLiteral("icons/hicolor"), QStringLiteral("scalable/apps/tavir-quantitativ.svg"),
         WithProgram("tavir-quantitativ.svg", program), QString()},
    };
    const bool installed =
        std::any_of(systemDataDirs.begin(), systemDataDirs.end(), [](const QString& folder) {
            return QFileInfo::exists(folder +
                                     QStringLiteral("/applications/tavir-quantitativ.desktop"));
        });

    QString error;
    QList<const DesktopFile*> changed;
    for (const DesktopFile& file : files) {
        const QString path = dataHome + u'/' + file.folder + u'/' + file.fileName;
        if (installed) {
            // The package's entries serve; ours would shadow them and outlive the package.
            if (IsOurs(path) && QFile::remove(path)) {
                changed.append(&file);
            }
            continue;
        }
        if (HasContent(path, file.content)) {
            continue;
        }
        const QString systemText = Write(path, file.content);
        if (!systemText.isEmpty()) {
            error = RegistrationError(systemText, path);
            break;
        }
        changed.append(&file);
    }
    // The caches are a convenience of the desktop: without the tools the files still count on
    // its next scan. Each tool runs once, after all files of its folder are written.
    QStringList updated;
    for (const DesktopFile* file : changed) {
        const QString folder = dataHome + u'/' + file->folder;
        const QString tool = file->updateTool.isEmpty()
                                 ? QString()
                                 : QStandardPaths::findExecutable(file->updateTool);
        if (!updated.contains(folder) && !tool.isEmpty()) {
            QProcess::startDetached(tool, {folder});
        }
        updated.append(folder);
    }
    return error;
}

#endif

} // namespace tavir
