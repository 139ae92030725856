#pragma once

#include "document/UndoJournal.h"

#include <QObject>

#include <functional>

class QWidget;

namespace tavir {

class C_Jahreswerte;
class C_KopfFields;
class C_ListArea;
class UserDialogs;
class XmlDocument;

// Undo and redo in the main window: Ctrl+Z goes one step of the report's history back, Ctrl+Y
// and Ctrl+Shift+Z forward again. The window then shows the report as it is now, with the
// cursor at the place of the change.
//
// Typing in a header or totals field has its own undo: Ctrl+Z there takes back the typing first,
// as long as the field has some; then the report's steps. A list cell has none of its own: its
// text is committed as a step and that step undone.
class C_UndoCommands : public QObject {
    Q_OBJECT
public:
    // commitPendingEdits: stores the header and the open cells, as before every command.
    C_UndoCommands(QWidget* window, UndoJournal& journal, UserDialogs& dialogs, C_KopfFields* kopf,
                   C_ListArea* lists, C_Jahreswerte* totals,
                   std::function<void()> commitPendingEdits);

    void Undo();
    void Redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One step back or forward, a failure shown to the user.
    void Step(std::optional<UndoJournal::Place> (UndoJournal::*direction)());
    void StepNow(std::optional<UndoJournal::Place> (UndoJournal::*direction)());
    void ShowDocument();
    void LeadTo(const UndoJournal::Place& place);

    QWidget* m_window;
    UndoJournal& m_journal;
    UserDialogs& m_dialogs;
    C_KopfFields* m_kopf;
    C_ListArea* m_lists;
    C_Jahreswerte* m_totals;
    std::function<void()> m_commitPendingEdits;
};

} // namespace tavir
