// Ctrl+Z and Ctrl+Y in the main window: each user action goes back and comes again as a whole.

#include "ListsFixture.h"

#include "document/Messages.h"
#include "ui/Jahreswerte.h"
#include "ui/MwListe.h"

namespace tavir {
namespace {

// Adds the two measures by which undo is judged: the bytes the report is saved as and the texts of
// the station rows.
class UndoTest : public ListsTest {
protected:
    // Saves with F4 and returns the file's content. path_ must already name the open report, or
    // the bytes come from somewhere else.
    QByteArray Saved() {
        Press(Qt::Key_F4);
        return ReadBytes(path_);
    }
    QList<QStringList> StationRows() const {
        QList<QStringList> rows;
        for (int row = 0; row < stations().rowCount(); ++row) {
            rows << Row(stations(), row);
        }
        return rows;
    }

    QString path_;
};

// One step as the user sees it. The name goes into the failure trace; run does the whole step,
// including leaving the cell where that is what commits it.
struct UserAction {
    const char* name;
    std::function<void()> run;
};

// Each action gets a freshly opened report, is saved before and after, and must then go back and
// come again with one Undo and one Redo, in the list as well as in the file.
TEST_F(UndoTest, EachUserActionIsUndoneAndRedoneToTheSavedBytes) {
    const UserAction actions[] = {
        {"station cell",
         [this] {
             Open(stations(), 1, 2);
             Type(QStringLiteral("Neue Quelle"));
             Key(Qt::Key_Tab);
         }},
        {"new station typed in the empty row",
         [this] {
             Open(stations(), 1, 4);
             Key(Qt::Key_Tab); // on to a new row
             Type(QStringLiteral("4120/7934/00003"));
             Key(Qt::Key_Tab);
         }},
        {"measuring point cell",
         [this] {
             Open(points(), 1, 2);
             Type(QStringLiteral("99"));
             Key(Qt::Key_Tab);
         }},
        {"monthly cell in a new row",
         [this] {
             // The monthly list has to be the visible one before a cell in it can be opened. Row 0
             // is January, so row 5 is June.
             lists().ShowLowerList(Liste::Monatswerte);
             Open(*lists().monthlyValues(), 5, 1);
             Type(QStringLiteral("77"));
             Key(Qt::Key_Tab);
         }},
        {"deleted row",
         [this] {
             Open(points(), 0, 0);
             Key(Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"deleted station",
         [this] {
             Open(stations(), 0, 1);
             Key(Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"station moved",
         [this] {
             stations().SelectCell(1, 0, true);
             ClickToolButton(Message(2000));
         }},
        {"station copied", [this] { ClickCopy(); }},
        {"object kind changed with what it removed",
         [this] {
             Open(stations(), 0, 1);
             Type(QStringLiteral("1230/7934/00001"));
             // Queued before the Tab that asks. What the change of kind removes must come back
             // with the code in a single Undo.
             dialogs_.AnswerYesNo(true);
             Key(Qt::Key_Tab);
         }},
        {"annual totals",
         [this] {
             window_->annualTotals()->jahresentnahme()->setText(QStringLiteral("15000"));
             stations().SelectCell(1, 0, true);
         }},
        {"header field", [this] { kopf().objektname()->setText(QStringLiteral("Süd")); }},
    };
    for (const UserAction& action : actions) {
        SCOPED_TRACE(action.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        path_ = window_->CurrentFilePath();
        // Gives all actions the same starting cell, whatever the one before left selected.
        stations().SelectCell(0, 0, true);
        // Saving once before the action means both sides of the comparison were written by the
        // program, so a difference comes from the action.
        const QByteArray before = Saved();
        const QList<QStringList> rowsBefore = StationRows();
        ASSERT_NO_FATAL_FAILURE(action.run());
        const QByteArray after = Saved();
        const QList<QStringList> rowsAfter = StationRows();
        // An action that changed nothing would make the undo checks below meaningless.
        ASSERT_NE(after, before);
        // The saves between the steps must not cut the history, and the second round shows that a
        // full undo and redo leaves it as usable as before.
        for (int round = 0; round < 2; ++round) {
            Undo();
            EXPECT_EQ(StationRows(), rowsBefore);
            EXPECT_EQ(Saved(), before);
            Redo();
            EXPECT_EQ(StationRows(), rowsAfter);
            EXPECT_EQ(Saved(), after);
        }
    }
}

TEST_F(UndoTest, CursorGoesToThePlaceOfTheChange) {
    OpenReport(kTwoStations);
    stations().SelectCell(0, 0, true);
    lists().ShowLowerList(Liste::Monatswerte);
    C_MwListe& months = *lists().monthlyValues();
    Open(months, 2, 1); // March holds a value
    Type(QStringLiteral("5"));
    Key(Qt::Key_Tab);
    // Moves selection and focus far from the change, to the other station and a header field, so
    // that Undo has to find the way back by itself.
    stations().SelectCell(1, 0, true);
    kopf().betreiber()->setFocus();

    // The window's modified mark is read only after pending events have run, here and after the
    // Undo.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_->isWindowModified());

    Undo();
    // All three levels have to be restored: the station, the lower list that was showing, and the
    // row within it.
    EXPECT_EQ(stations().SelectedRow(), 0);
    EXPECT_EQ(lists().currentLowerList(), &months);
    EXPECT_EQ(months.CursorRow(), 2);
    EXPECT_EQ(months.CellText(2, 1), QStringLiteral("1234,5"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window_->isWindowModified());
}

TEST_F(UndoTest, UndoingBackToTheSavedReportLeavesItUnchanged) {
    OpenReport(kTwoStations);
    kopf().objektname()->setText(QStringLiteral("Süd"));
    Undo(); // stores the field as a step, then takes it back
    EXPECT_EQ(kopf().objektname()->text(), QStringLiteral("Nord"));
    Press(Qt::Key_F2); // nothing to ask: the report is as opened
    EXPECT_TRUE(dialogs_.QuestionTexts().isEmpty());
    // An empty path shows that Neu really went through and did not merely stay silent.
    EXPECT_EQ(window_->CurrentFilePath(), QString());

    // Neu started a fresh history: nothing of the opened report comes back.
    Redo();
    EXPECT_EQ(kopf().objektname()->text(), QString());
}

// Counterpart to the test above: one step away from the opened state, F2 has to ask again. Cancel
// is queued so that the question ends without a new report.
TEST_F(UndoTest, RedoAfterUndoMakesTheReportChangedAgain) {
    OpenReport(kTwoStations);
    kopf().objektname()->setText(QStringLiteral("Süd"));
    Undo();
    Redo();
    EXPECT_EQ(kopf().objektname()->text(), QStringLiteral("Süd"));
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Press(Qt::Key_F2);
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5000)});
}

TEST_F(UndoTest, TypingInAHeaderFieldIsUndoneByTheFieldFirst) {
    OpenReport(kTwoStations);
    kopf().betreiber()->setFocus();
    kopf().betreiber()->selectAll();
    // Typed through key events because QLineEdit keeps an undo history for typing, whereas setText
    // clears it. X replaces the selected text, and Undo must give that back without touching an
    // older step.
    TypeText(*window_, QStringLiteral("X"));
    Undo();
    EXPECT_EQ(kopf().betreiber()->text(), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//kopf"), "betreiber"), "Stadtwerke");
}

TEST_F(UndoTest, AnOpenCellIsCommittedAndThenUndone) {
    OpenReport(kTwoStations);
    Open(stations(), 1, 2);
    Type(QStringLiteral("Neu"));
    // Called while the editor is still open: the text is first committed as a step, and that step
    // is then taken back. The Redo below proves it was recorded and not just dropped.
    Undo();
    EXPECT_EQ(GetAttrText(Station(1), "name"), "Quelle");
    Redo();
    EXPECT_EQ(GetAttrText(Station(1), "name"), "Neu");
}

} // namespace
} // namespace tavir
