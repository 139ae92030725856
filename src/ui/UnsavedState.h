#pragma once

#include "document/DocumentChange.h"

#include <QObject>

class QWidget;

namespace tavir {

class UndoJournal;
class XmlDocument;

// Keeps the window's modified state in step with the report: after the changes the document
// announces, once the event loop is back, the window is modified exactly when the report is not
// at its saved state (undo back to it counts as unchanged).
class C_UnsavedState : public QObject, public DocumentListener {
    Q_OBJECT
public:
    C_UnsavedState(QWidget* window, XmlDocument& data, const UndoJournal& journal);
    ~C_UnsavedState() override;

    // Shows the state now: after a save, which the document does not announce.
    void Update();

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    QWidget* m_window;
    XmlDocument& m_data;
    const UndoJournal& m_journal;
    bool m_pending = false;
};

} // namespace tavir
