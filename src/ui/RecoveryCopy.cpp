#include "ui/RecoveryCopy.h"

#include "app/Program.h"
#include "document/FileLimits.h"
#include "document/MessageNumbers.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "ui/JahresberichtDlg.h"
#include "ui/KopfFields.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QDir>

#include <string>
#include <utility>

namespace tavir {
namespace {

// Someone typing without pause still gets a copy about every half minute.
constexpr int kMaxLooksWhileChanging = 15;
// What a slice of preparing the next copy may take from the window.
constexpr std::chrono::milliseconds kPrepareSlice(8);

} // namespace

C_RecoveryCopy::C_RecoveryCopy(C_JahresberichtDlg& window, XmlDocument& data, C_RecoveryStore store,
                               UserDialogs& dialogs, std::chrono::milliseconds interval)
    : QObject(&window), m_window(window), m_data(data), m_store(std::move(store)),
      m_dialogs(dialogs), m_name(C_RecoveryStore::NewCopyName()), m_snapshot(data) {
    // One writer thread: writes and removals reach the disk in the order they were asked for.
    m_disk.setMaxThreadCount(1);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &C_RecoveryCopy::Look);
    m_timer.start();
    connect(&m_prepare, &QTimer::timeout, this, [this] {
        try {
            if (m_snapshot.Prepare(kPrepareSlice)) {
                m_prepare.stop();
            }
        } catch (const XmlError&) {
            m_prepare.stop(); // the copy itself will say what failed
        }
    });
}

C_RecoveryCopy::~C_RecoveryCopy() {
    // Only a window the user let close goes away: its work was saved or given up.
    Remove();
    WaitForDisk();
}

void C_RecoveryCopy::TakeOver(const RecoveryCopy& copy) {
    m_takenOver = copy.name;
    Write();
}

void C_RecoveryCopy::WaitForDisk() {
    m_disk.waitForDone();
}

C_RecoveryCopy::State C_RecoveryCopy::Shown() const {
    return {m_data.EditCount(), m_window.kopfFields()->KopfAttributes()};
}

void C_RecoveryCopy::Look() {
    // A command asking something in a modal box may be half-way through replacing the report.
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    if (!m_window.isVisible() || !m_window.HasUnsavedChanges()) {
        Remove();
        return;
    }
    const State shown = Shown();
    if (shown == m_written) {
        return;
    }
    if (!m_prepare.isActive()) {
        m_prepare.start();
    }
    if (shown != m_seen && ++m_looksWhileChanging < kMaxLooksWhileChanging) {
        m_seen = shown;
        return;
    }
    Write();
}

void C_RecoveryCopy::Write() {
    ReportSnapshot::Pieces pieces;
    try {
        m_window.kopfFields()->ControlsToKopf(m_data);
        pieces = m_snapshot.Take();
    } catch (const XmlError& error) {
        ReportFailure(ToQt(error.what()));
        return;
    }
    m_written = m_seen = Shown();
    m_looksWhileChanging = 0;
    m_copyMayExist = true;
    m_disk.start([this, pieces = std::move(pieces), store = m_store, name = m_name,
                  original = m_window.CurrentFilePath(), stamp = m_window.CurrentFileStamp(),
                  takenOver = m_takenOver] {
        const std::string bytes = ReportSnapshot::Join(pieces);
        QString failure;
        try {
            RefuseUnreadableReport(bytes);
            failure = store.Write(name, bytes, original, stamp);
        } catch (const XmlError& error) {
            failure = ToQt(error.what());
        }
        if (!failure.isEmpty()) {
            QMetaObject::invokeMethod(
                this, [this, failure] { ReportFailure(failure); }, Qt::QueuedConnection);
        } else if (!takenOver.isEmpty()) {
            store.Remove(takenOver);
        }
    });
}

void C_RecoveryCopy::Remove() {
    m_written.reset();
    m_seen.reset();
    m_looksWhileChanging = 0;
    if (!m_copyMayExist && m_takenOver.isEmpty()) {
        return;
    }
    m_copyMayExist = false;
    m_disk.start([store = m_store, name = m_name, takenOver = std::exchange(m_takenOver, {})] {
        store.Remove(name);
        if (!takenOver.isEmpty()) {
            store.Remove(takenOver);
        }
    });
}

void C_RecoveryCopy::ReportFailure(const QString& reason) {
    // Editing goes on without copies; saying so once is enough.
    if (std::exchange(m_failureShown, true)) {
        return;
    }
    m_dialogs.ShowMessage(
        Message(message::kRecoveryCopyFailed,
                {ToStd(QDir::toNativeSeparators(m_store.Folder())), ToStd(reason)}));
}

} // namespace tavir
