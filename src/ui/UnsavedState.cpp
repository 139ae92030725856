#include "ui/UnsavedState.h"

#include "document/UndoJournal.h"
#include "document/XmlDocument.h"

#include <QTimer>
#include <QWidget>

namespace tavir {

C_UnsavedState::C_UnsavedState(QWidget* window, XmlDocument& data, const UndoJournal& journal)
    : QObject(window), m_window(window), m_data(data), m_journal(journal) {
    m_data.AddListener(this);
}

C_UnsavedState::~C_UnsavedState() {
    m_data.RemoveListener(this);
}

void C_UnsavedState::OnDocumentChanged(const DocumentChange& /*change*/) {
    // The journal records a change after it is announced: it is asked once the command is done.
    if (!m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &C_UnsavedState::Update);
    }
}

void C_UnsavedState::Update() {
    m_pending = false;
    m_window->setWindowModified(!m_journal.IsAtSavedState());
}

} // namespace tavir
