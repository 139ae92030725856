// What users type, paste and choose never breaks a report, and a failing command never takes
// the window down.

#include "WindowFixture.h"

#include "ui/MessageBoxDialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <new>
#include <stdexcept>

namespace tavir {
namespace {

using UserInputTest = WindowTest;

// XML 1.0 allows none of the three characters used here, the vertical tab, U+FFFE and U+0001, so a
// file containing them could not be read again. They are dropped without a substitute and the text
// around them stays.
TEST_F(UserInputTest, PastedControlCharactersNeverMakeASavedReportUnreadable) {
    FillHeader(*window_, kFilledHeader);
    kopf().objektname()->setText(QStringLiteral("Werk\vNord"));
    kopf().betreff()->setText(QStringLiteral("Bericht") + QChar(0xFFFE) + QStringLiteral(" 2004"));
    // The literal is split because b and e are hex digits and would otherwise be read as part of
    // the \x escape.
    kopf().empfaenger()->setEditText(QStringLiteral("Wasser\x01") + QStringLiteral("behörde"));
    const QString path = PathOf(QStringLiteral("bericht.quant"));
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F4);
    ASSERT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(u'\n').toStdString();

    // A second window with a report and dialogs of its own opens the file, so the values compared
    // come from disk.
    Report report;
    ScriptedDialogs dialogs;
    auto second = MakeWindow(report, dialogs);
    ASSERT_TRUE(second->OpenReport(path)) << dialogs.Messages().join(u'\n').toStdString();
    const Header shown = ShownHeader(*second);
    EXPECT_EQ(shown.objektname, QStringLiteral("WerkNord"));
    EXPECT_EQ(shown.betreff, QStringLiteral("Bericht 2004"));
    EXPECT_EQ(shown.empfaenger, QStringLiteral("Wasserbehörde"));
}

TEST_F(UserInputTest, SaveAsGivesEveryChosenNameAReportExtension) {
    FillHeader(*window_, kFilledHeader);
    // The dot in the name is the point: what follows it must not be taken for an extension, so
    // .quant is still added.
    kopf().objektname()->setText(QStringLiteral("Wasserwerk St. Georg"));
    const QString proposal = QStringLiteral("J_2004_WVA_Wasserwerk St. Georg");
    // The file dialog hands back what the user accepted, here the proposal with its folder.
    dialogs_.AnswerSave(PathOf(proposal));
    Press(Qt::Key_F5);
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, proposal);
    const QString saved = PathOf(proposal + QStringLiteral(".quant"));
    // The folder must hold this one file, which rules out a second one written under the name
    // without extension.
    EXPECT_EQ(FolderEntries(), QStringList{QFileInfo(saved).fileName()});
    EXPECT_EQ(window_->CurrentFilePath(), saved);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// The dialog cannot see the extension the window adds, so the window asks about the file that is
// really replaced: No returns to the dialog, Yes replaces.
TEST_F(UserInputTest, SaveAsAsksBeforeReplacingTheFileWithTheAddedExtension) {
    const QString existing = Write(QStringLiteral("bericht.quant"), "alter Inhalt");
    // The answers are used in this order: the name without extension, No to replacing, then an
    // empty name, which cancels the dialog that comes up again.
    dialogs_.AnswerSave(PathOf(QStringLiteral("bericht")));
    dialogs_.AnswerYesNo(false);
    dialogs_.AnswerSave(QString());
    Press(Qt::Key_F5);
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5009, {ToStd(existing)})});
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 2u);
    // The second dialog proposes the full name with the extension, the file the question was
    // about.
    EXPECT_EQ(dialogs_.SaveDialogs()[1].proposal, existing);
    EXPECT_EQ(ReadBytes(existing), QByteArray("alter Inhalt"));

    dialogs_.AnswerSave(PathOf(QStringLiteral("bericht")));
    dialogs_.AnswerYesNo(true);
    Press(Qt::Key_F5);
    EXPECT_NE(ReadBytes(existing), QByteArray("alter Inhalt"));
    EXPECT_EQ(window_->CurrentFilePath(), existing);
}

TEST_F(UserInputTest, RecipientKeepsWhatWasTyped) {
    for (const int leaveKey : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(leaveKey);
        kopf().empfaenger()->setFocus();
        kopf().empfaenger()->lineEdit()->clear();
        // An unfinished word, so a completion applied on leaving the field would show up as a
        // longer text.
        TypeText(*window_, QStringLiteral("Wasserbeh"));
        Press(leaveKey);
        EXPECT_EQ(kopf().empfaenger()->currentText(), QStringLiteral("Wasserbeh"));
        // Both keys have to move the focus on; Return must not leave the cursor in the field.
        EXPECT_NE(QApplication::focusWidget(), kopf().empfaenger()->lineEdit());

        // The key's number in the name gives each pass its own file, so no question about
        // replacing gets in the way.
        const QString path = PathOf(QStringLiteral("empfaenger-%1.quant").arg(leaveKey));
        dialogs_.AnswerSave(path);
        Press(Qt::Key_F5);
        EXPECT_EQ(SavedKopf(path)["empfaenger"], "Wasserbeh");
        dialogs_.ClearRecords();
    }
}

// An exception thrown inside a command must end as one message, with header and window as they
// were. Running out of memory has a text of its own; other failures show their what() below a
// fixed line. Exceptions are held as exception_ptr so that one table can carry different types.
TEST_F(UserInputTest, FailingCommandIsShownAndTheWindowStaysUsable) {
    const struct {
        const char* what;
        std::exception_ptr failure;
        QString message;
    } cases[] = {
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), Message(5007)},
        {"other failure", std::make_exception_ptr(std::runtime_error("Ablauf gestört")),
         QStringLiteral("Der Befehl konnte nicht ausgeführt werden:\nAblauf gestört")},
    };
    FillHeader(*window_, kFilledHeader);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs_.ClearRecords();
        dialogs_.FailNextOpen(c.failure);
        // The filled header counts as unsaved, so F3 asks first. No lets the command go on to the
        // open dialog, where the failure is waiting.
        dialogs_.AnswerYesNoCancel(Answer::No); // the changed report is not saved
        Press(Qt::Key_F3);
        EXPECT_EQ(dialogs_.Messages(), QStringList{c.message});
        // Although the user chose not to save, the failed open must not have discarded the report.
        EXPECT_EQ(Shown(), kFilledHeader);
        EXPECT_TRUE(window_->isVisible());
    }
    // Saving afterwards shows that the window still carries out commands.
    const QString path = PathOf(QStringLiteral("danach.quant"));
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F5);
    EXPECT_EQ(window_->CurrentFilePath(), path);
}

// The text of the message box the program shows next, read while it is open; then it is closed.
QString ShownMessageBoxText(const std::function<void()>& show, Qt::TextFormat& format) {
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // Without a label the format is AutoText, which fails the caller's check for PlainText.
        format = label ? label->textFormat() : Qt::AutoText;
        text = label ? label->text() : QString();
        box->done(QMessageBox::No);
    });
    show();
    return text;
}

// As markup, <b> would vanish from the text and &lt; would turn into a plain <, so the user would
// read a wrong message or path.
TEST(MessageBoxTest, TextsAreShownAsTheyStandNeverAsMarkup) {
    const QString texts[] = {QStringLiteral("Der Wert <b> für das Attribut ist ungültig."),
                             QStringLiteral("/home/anna/<u>/a&lt;b.quant")};
    C_MessageBoxDialogs dialogs;
    for (const QString& text : texts) {
        Qt::TextFormat format = Qt::AutoText;
        EXPECT_EQ(ShownMessageBoxText([&] { dialogs.ShowMessage(text); }, format), text);
        // QLabel::text() returns the string as it was set, whatever the format, so this check is
        // the one that rules out markup.
        EXPECT_EQ(format, Qt::PlainText);
        // Reset, because the first box's format would otherwise still stand if the second never
        // appeared.
        format = Qt::AutoText;
        EXPECT_EQ(ShownMessageBoxText([&] { dialogs.AskYesNo(text, false); }, format), text);
        EXPECT_EQ(format, Qt::PlainText);
    }
}

} // namespace
} // namespace tavir
