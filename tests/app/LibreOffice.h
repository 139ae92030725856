#pragma once

// Files we write for spreadsheets, read back by LibreOffice headless where it is installed
// (Debian: libreoffice-calc), as a user's spreadsheet opens them.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace tavir {

inline QString LibreOfficeProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// The import filter of a text file as a fresh German profile of LibreOffice offers it: fields
// split at tab, comma and semicolon, quotes as text delimiter, UTF-8, from line 1, German.
inline QString GermanCsvImport() {
    return QStringLiteral("CSV:9/44/59,34,76,1,,1031");
}

// Converts the file with LibreOffice into the format (an extension such as "xlsx") in a folder
// of its own, through a profile of its own; the path of the result, empty when it failed.
inline QString ConvertWithLibreOffice(const QString& file, const QString& format,
                                      const QString& inputFilter = {}) {
    static QTemporaryDir work;
    const QString profile = work.filePath(QStringLiteral("profil"));
    const QString out = work.filePath(QStringLiteral("aus-") + QFileInfo(file).fileName());
    QDir().mkpath(out);
    QStringList arguments{QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--convert-to"), format};
    if (!inputFilter.isEmpty()) {
        arguments << QStringLiteral("--infilter=") + inputFilter;
    }
    arguments << QStringLiteral("--outdir") << out << file;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(LibreOfficeProgram(), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    const QString result = QDir(out).filePath(QFileInfo(file).completeBaseName() + u'.' + format);
    return QFileInfo::exists(result) ? result : QString();
}

} // namespace tavir
