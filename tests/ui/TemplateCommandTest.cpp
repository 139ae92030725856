// "Vorlage für das Folgejahr...": the next year's template beside the report, written after the
// usual question, and what opening it gives.

#include "ListsFixture.h"

#include <QMenu>

namespace tavir {
namespace {

// Starts the template command the way a mouse user does. The save dialog opens while the command
// runs, so its answers have to be queued before ClickTemplateCommand is called.
class TemplateCommandTest : public ListsTest {
protected:
    // The entry in the menu of "Speichern unter... (F5)".
    void ClickTemplateCommand() {
        for (auto* button : window_->findChildren<QToolButton*>()) {
            if (button->text() == QStringLiteral("Speichern unter... (F5)") && button->menu()) {
                for (QAction* action : button->menu()->actions()) {
                    if (action->text() == QStringLiteral("Vorlage für das Folgejahr...")) {
                        action->trigger();
                        // Leaves at the first match; reaching the end of the loops means the entry
                        // was not found, which is reported without stopping the test.
                        return;
                    }
                }
            }
        }
        ADD_FAILURE() << "no menu entry for the template";
    }
};

TEST_F(TemplateCommandTest, TemplateIsWrittenBesideTheReportWhichStaysAsItWas) {
    OpenReport(kTwoStations);
    const QString report = window_->CurrentFilePath();
    const QString title = Title();
    const QString vorlage = PathOf(QStringLiteral("naechstes.quantv"));
    dialogs_.AnswerSave(PathOf(QStringLiteral("naechstes")));
    dialogs_.AnswerYesNo(false); // not opened yet
    ClickTemplateCommand();
    EXPECT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(6321, {ToStd(vorlage)})});
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].title, Message(5904));
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, PathOf(QStringLiteral("J_2005_WVA_Nord")));
    EXPECT_TRUE(dialogs_.SaveDialogs()[0].filter.startsWith(
        QStringLiteral("Reverideveve Messdaten - Vorlagen (*.quantv)")));
    EXPECT_EQ(window_->CurrentFilePath(), report);
    EXPECT_EQ(Title(), title);
    EXPECT_FALSE(window_->HasUnsavedChanges());
    EXPECT_EQ(Shown().beobachtungsjahr, QStringLiteral("2004"));

    // Opening the template starts the next year's report, which is saved only under a new name:
    // the first filter of the open dialog shows templates too, and F4 asks for that name at once.
    OpenWithF3(vorlage);
    EXPECT_TRUE(dialogs_.OpenFilters().constLast().startsWith(
        QStringLiteral("Reverideveve Messdaten (*.quant *.quantv);;")));
    EXPECT_EQ(Shown().beobachtungsjahr, QStringLiteral("2005"));
    EXPECT_EQ(SavedKopf(vorlage).at("objektname"), "Nord");
    const QByteArray written = ReadBytes(vorlage);
    EXPECT_TRUE(written.contains("Peilrohr"));
    EXPECT_FALSE(written.contains("monatswerte"));
    dialogs_.ClearRecords();
    dialogs_.AnswerSave(PathOf(QStringLiteral("folgejahr")));
    Press(Qt::Key_F4);
    EXPECT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(u'\n').toStdString();
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].title, Message(105));
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, PathOf(QStringLiteral("J_2005_WVA_Nord")));
    EXPECT_EQ(ReadBytes(vorlage), written);
    EXPECT_EQ(window_->CurrentFilePath(), PathOf(QStringLiteral("folgejahr.quant")));
    EXPECT_EQ(SavedKopf(window_->CurrentFilePath()).at("beobachtungsjahr"), "2005");
}

TEST_F(TemplateCommandTest, ExistingTemplateIsReplacedOnlyAfterYes) {
    OpenReport(kTwoStations);
    const QString vorlage = Write(QStringLiteral("alt.quantv"), "alt");
    dialogs_.AnswerSave(vorlage);
    dialogs_.AnswerYesNo(false);
    dialogs_.AnswerSave(QString()); // the dialog again, cancelled
    ClickTemplateCommand();
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5009, {ToStd(vorlage)})});
    EXPECT_EQ(ReadBytes(vorlage), "alt");

    // The same command from the keyboard; the template written is opened on the answer Yes.
    dialogs_.AnswerSave(vorlage);
    dialogs_.AnswerYesNo(true);
    dialogs_.AnswerYesNo(true);
    Press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(SavedKopf(vorlage).at("beobachtungsjahr"), "2005");
    EXPECT_EQ(window_->CurrentFilePath(), vorlage);
    EXPECT_EQ(Shown().beobachtungsjahr, QStringLiteral("2005"));
}

// The next year cannot be worked out from an empty one, so the command stops before the save
// dialog and puts the focus on the field to fill in.
TEST_F(TemplateCommandTest, ReportWithoutItsYearGetsNoTemplate) {
    OpenReport(kTwoStations);
    kopf().beobachtungsjahr()->clear();
    ClickTemplateCommand();
    EXPECT_EQ(dialogs_.Messages(), QStringList{Message(5900)});
    EXPECT_TRUE(dialogs_.SaveDialogs().empty());
    EXPECT_EQ(QApplication::focusWidget(), kopf().beobachtungsjahr());
}

} // namespace
} // namespace tavir
