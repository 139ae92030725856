#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavir {

// The column assignments the user chose for a header line, offered again for the next file with
// the same header line. They are kept in one small file of the user's configuration folder
// (tavir-quantitativ/zuordnungen.ini under XDG_CONFIG_HOME, ~/.config by default); the program
// keeps nothing else between runs.
class ImportAssignmentMemory {
public:
    // The file of the user's configuration folder, or another one.
    explicit ImportAssignmentMemory(QString file = DefaultFile());

    // The assignment (the menu text of each column's entry) last chosen for the header line.
    std::optional<QStringList> Recall(const QStringList& headerLine) const;
    void Remember(const QStringList& headerLine, const QStringList& assignment);

    static QString DefaultFile();

private:
    QString m_file;
};

} // namespace tavir
