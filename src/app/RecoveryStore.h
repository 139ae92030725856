#pragma once

#include "app/FileStamp.h"

#include <QDateTime>
#include <QString>

#include <optional>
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
    // The original file as it was when the copy was written; none when there was no file or the
    // copy does not say.
    std::optional<FileStamp> originalStamp;
    QDateTime savedAt;
};

// Where recovery copies live, one folder per user that only the user may read; a folder that is a
// symbolic link or belongs to someone else is not used. Every copy is three files, readable by
// the user alone: NAME.quant with the report bytes, NAME.json naming the original file, its
// stamp and the time, and NAME.lock, locked by the writing process for as long as it runs. The
// first two are written beside their final name and renamed into place, so a crash leaves the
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
    // originalStamp is the original file as the window last read or wrote it (none: as it is
    // now), so that a change by someone else since then is still told after a restore.
    QString Write(const QString& name, std::string_view reportBytes, const QString& originalPath,
                  const std::optional<FileStamp>& originalStamp = std::nullopt) const;
    void Remove(const QString& name) const;
    // Every copy in the folder, oldest first.
    std::vector<RecoveryCopy> List() const;
    // The copies whose process ended without removing them: a copy whose lock a process holds
    // (this one too) is still in use. The process id in a copy's name decides nothing, since the
    // system hands ids out again.
    std::vector<RecoveryCopy> Abandoned() const;
    // The copy whose report bytes lie at reportPath, as its description tells.
    static RecoveryCopy CopyAt(const QString& reportPath);

private:
    QString PathOf(const QString& name, const char* extension) const;

    QString m_folder;
};

} // namespace tavir
