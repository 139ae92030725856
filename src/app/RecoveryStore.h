#pragma once

#include <QDateTime>
#include <QString>

#include <string_view>
#include <vector>

namespace tavir {

// One recovery copy: the bytes of a report with unsaved changes, as its window last had them.
struct RecoveryCopy {
    // "<pid>-<random>": the process that keeps it and a part of its own for each window.
    QString name;
    qint64 pid = 0;
    // Where the report bytes lie.
    QString reportPath;
    // The file the report belongs to; empty for a report never saved (or when what names it was
    // lost).
    QString originalPath;
    QDateTime savedAt;
};

// Where recovery copies live, one folder per user that only the user may read. Every copy is
// two files: NAME.quant with the report bytes and NAME.json naming the original file and the
// time. Both are written beside their final name and renamed into place, so a crash leaves the
// old state or the new one, never half a file. Works on any thread: it holds nothing but the
// folder.
class C_RecoveryStore {
public:
    explicit C_RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

    // The user's state folder (XDG) on Linux, the application data folder elsewhere.
    static QString DefaultFolder();
    // A name no other window and no other process uses.
    static QString NewCopyName();

    const QString& Folder() const { return m_folder; }

    // Replaces the copy of that name; the German reason when that failed, empty otherwise.
    QString Write(const QString& name, std::string_view reportBytes,
                  const QString& originalPath) const;
    void Remove(const QString& name) const;
    // Every copy in the folder, oldest first.
    std::vector<RecoveryCopy> List() const;
    // The copies whose process ended without removing them: a copy of a running process is
    // still in use. Copies bearing this process's own id come from before a restart of the
    // computer, since this process has not written any yet when it asks.
    std::vector<RecoveryCopy> Abandoned() const;

private:
    QString PathOf(const QString& name, const char* extension) const;

    QString m_folder;
};

// True when a process with that id runs (also one of another user).
bool IsProcessRunning(qint64 pid);

} // namespace tavir
