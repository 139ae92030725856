#pragma once

#include "app/RecoveryStore.h"
#include "document/ReportSnapshot.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavir {

class C_JahresberichtDlg;
class UserDialogs;
class XmlDocument;

// Keeps a recovery copy of the report of one window while it has unsaved changes, so that a
// crash or a power cut loses no more than the last few seconds. The window is looked at every
// interval; once its changes have rested for one interval the header fields are committed, as
// before a command, and a snapshot of the document is taken: the stations changed since the last
// one are serialized here (a few milliseconds), the others were kept from before, and between
// keystrokes the window prepares the rest in slices of a few milliseconds. A worker thread joins
// the pieces, reads them back and writes them, so the window never waits for that nor for the
// disk. When the report
// has no unsaved changes any more (saved, discarded, replaced) and when the window was closed,
// the copy is removed.
class C_RecoveryCopy : public QObject {
    Q_OBJECT
public:
    C_RecoveryCopy(C_JahresberichtDlg& window, XmlDocument& data, C_RecoveryStore store,
                   UserDialogs& dialogs,
                   std::chrono::milliseconds interval = std::chrono::seconds(2));
    ~C_RecoveryCopy() override;

    // The window shows the work of that copy now: it becomes this window's own copy at once,
    // and the old one goes once the new one is written.
    void TakeOver(const RecoveryCopy& copy);
    // Waits until every write and removal asked for so far is done.
    void WaitForDisk();

private:
    // What the window shows: the document's edits and the header fields not committed yet.
    struct State {
        unsigned long long editCount;
        std::vector<std::pair<std::string_view, std::string>> header;
        bool operator==(const State&) const = default;
    };

    State Shown() const;
    void Look();
    void Write();
    void Remove();
    void ReportFailure(const QString& reason);

    C_JahresberichtDlg& m_window;
    XmlDocument& m_data;
    const C_RecoveryStore m_store;
    UserDialogs& m_dialogs;
    const QString m_name;
    QTimer m_timer;
    // Serializes the stations not kept yet, a slice at a time.
    QTimer m_prepare;
    ReportSnapshot m_snapshot;
    QThreadPool m_disk;
    // What the copy holds, and what the window showed at the last look.
    std::optional<State> m_written;
    std::optional<State> m_seen;
    int m_looksWhileChanging = 0;
    bool m_copyMayExist = false;
    QString m_takenOver;
    bool m_failureShown = false;
};

} // namespace tavir
