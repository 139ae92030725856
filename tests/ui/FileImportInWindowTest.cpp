// Values brought into the lists from a file: dropped on the monthly or daily list, or chosen with
// "Aus Datei importieren...".

#include "ListsFixture.h"

#include "ui/ImportDlg.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <functional>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;
using FileImportInWindowTest = ListsTest;

// A button's key presses it and lets go of it a moment later, as a click would.
constexpr int kButtonRelease = 150;

// Runs the trigger and confirms the import dialog it opens with "OK"; false when none opened.
bool ConfirmImportDialogOf(const std::function<void()>& trigger) {
    bool shown = false;
    // Goes with the function, so that it never acts on a dialog of a later step; it looks again
    // until the dialog is there, as a key presses its button a moment later.
    QTimer confirm;
    confirm.setInterval(10);
    QObject::connect(&confirm, &QTimer::timeout, [&shown, &confirm] {
        auto* dialog = qobject_cast<C_ImportDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        confirm.stop();
        shown = true;
        dialog->accept();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the import was refused";
            dialog->reject();
        }
    });
    confirm.start();
    trigger();
    return shown;
}

// The values of the station's monthly or daily rows as day.month=withdrawal.
QStringList ValuesOf(xmlNode* station, const char* rows) {
    QStringList values;
    for (const xmlNode* mw : SelectNodes(station, rows)) {
        values << ToQt(GetAttrText(mw, "t") + "." + GetAttrText(mw, "m") + "=" +
                       GetAttrText(mw, "mg_Entn"));
    }
    return values;
}

TEST_F(FileImportInWindowTest, FileDroppedOnTheMonthlyListGivesItsValues) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true); // 1230, its monthly list shown
    C_MwListe& months = *lists().monthlyValues();
    ASSERT_EQ(lists().currentLowerList(), &months);
    const QString path = Write(QStringLiteral("werte.csv"), "M\xE4rz;12,5\nApril;7\n");
    const QList<QUrl> urls{QUrl::fromLocalFile(path)};

    EXPECT_TRUE(ConfirmImportDialogOf([&] {
        EXPECT_TRUE(
            DragAndDrop(*window_, urls, months.mapTo(window_.get(), months.rect().center())));
    }));
    EXPECT_EQ(ValuesOf(Station(1), "monatswerte/mw"), (QStringList{u".3=12,5"_s, u".4=7"_s}));
    EXPECT_EQ(months.CellText(2, 1), u"12,5"_s);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());

    // Dropped on the header, the same file is a report to open: the window asks about the
    // changes first, and nothing is imported.
    dialogs_.AnswerYesNoCancel(UserDialogs::Answer::Cancel);
    EXPECT_FALSE(ConfirmImportDialogOf([&] {
        EXPECT_TRUE(DragAndDrop(*window_, urls, kopf().mapTo(window_.get(), QPoint(5, 5))));
    }));
    EXPECT_EQ(dialogs_.Questions().size(), 1u);
    EXPECT_EQ(ValuesOf(Station(1), "monatswerte/mw"), (QStringList{u".3=12,5"_s, u".4=7"_s}));
}

TEST_F(FileImportInWindowTest, DailyListTakesTheFileChosenWithTheButton) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    lists().ShowLowerList(C_ListArea::Tageswerte);
    const QString path = Write(QStringLiteral("logger.txt"), "15.3.\t40\n16.4.\t41,5\n");

    const QString button = u"Aus Datei importieren... (Strg+Umschalt+O)"_s;
    dialogs_.AnswerOpen(path);
    EXPECT_TRUE(ConfirmImportDialogOf([&] { ClickToolButton(button); }));
    EXPECT_EQ(dialogs_.OpenFilters(), QStringList{Message(6015)});
    EXPECT_EQ(ValuesOf(Station(1), "tageswerte/mw"), (QStringList{u"15.3=40"_s, u"16.4=41,5"_s}));

    // A cancelled choice imports nothing.
    dialogs_.AnswerOpen(QString());
    EXPECT_FALSE(ConfirmImportDialogOf([&] { ClickToolButton(button); }));
    EXPECT_EQ(ValuesOf(Station(1), "tageswerte/mw").size(), 2);
}

// Without a mouse: each import has a key, and Tab reaches its button; afterwards the keyboard is
// in the list that took the values.
TEST_F(FileImportInWindowTest, BothImportsAnswerToKeysAndTab) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    lists().ShowLowerList(C_ListArea::Tageswerte);
    const QString path = Write(QStringLiteral("logger.txt"), "15.3.\t40\n");
    dialogs_.AnswerOpen(path);
    EXPECT_TRUE(ConfirmImportDialogOf([&] {
        Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(kButtonRelease);
    }));
    EXPECT_EQ(ValuesOf(Station(1), "tageswerte/mw"), QStringList{u"15.3=40"_s});
    // The desktop gives the window back its activation when the dialog closes.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_EQ(QApplication::focusWidget(), lists().dailyValues());

    QGuiApplication::clipboard()->setText(u"16.3.\t41\n"_s);
    dialogs_.AnswerChoice(0); // the 15th stays
    EXPECT_TRUE(ConfirmImportDialogOf([&] {
        Press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(kButtonRelease);
    }));
    EXPECT_EQ(ValuesOf(Station(1), "tageswerte/mw"), (QStringList{u"15.3=40"_s, u"16.3=41"_s}));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

    const QString button = u"Aus Datei importieren... (Strg+Umschalt+O)"_s;
    // The lists keep Tab for their cells: the walk starts at the tabs above the daily list.
    lists().kindTabs()->setFocus();
    QStringList reached;
    for (int step = 0; step < 4; ++step) {
        Press(Qt::Key_Tab);
        reached << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_TRUE(reached.contains(u"Messdaten aus Zwischenablage importieren (Strg+Umschalt+V)"_s));
    EXPECT_TRUE(reached.contains(button));
}

} // namespace
} // namespace tavir
