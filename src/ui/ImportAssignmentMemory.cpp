/*
 * Keeps column assignments in an INI file under a key hashed from the header line, which Remember
 * writes beside the assignment so that Recall can compare it before answering.
 */
#include "ui/ImportAssignmentMemory.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace tavir {
namespace {

// Header lines are any text: the key is their hash, the line itself is kept beside it.
QString KeyOf(const QStringList& headerLine) {
    // A cell that itself contains a tab can give the same joined text as two cells; the comparison
    // in Recall tells such lines apart.
    const QByteArray line = headerLine.join(QLatin1Char('\t')).toUtf8();
    return QStringLiteral("zuordnungen/") +
           QString::fromLatin1(
               QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

ImportAssignmentMemory::ImportAssignmentMemory(QString file) : m_file(std::move(file)) {}

QString ImportAssignmentMemory::DefaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavir-quantitativ/zuordnungen.ini");
}

std::optional<QStringList> ImportAssignmentMemory::Recall(const QStringList& headerLine) const {
    const QSettings settings(m_file, QSettings::IniFormat);
    const QString key = KeyOf(headerLine);
    // A hash shared by another line does not count.
    if (settings.value(key + QStringLiteral("/kopfzeile")).toStringList() != headerLine) {
        // An unknown key gives an empty list, which differs from a header line with cells, so it
        // ends here too.
        return std::nullopt;
    }
    return settings.value(key + QStringLiteral("/spalten")).toStringList();
}

void ImportAssignmentMemory::Remember(const QStringList& headerLine,
                                      const QStringList& assignment) {
    QSettings settings(m_file, QSettings::IniFormat);
    const QString key = KeyOf(headerLine);
    // Both values replace what the key held before, so the last choice counts.
    settings.setValue(key + QStringLiteral("/kopfzeile"), headerLine);
    settings.setValue(key + QStringLiteral("/spalten"), assignment);
}

} // namespace tavir
