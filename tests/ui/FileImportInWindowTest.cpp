// Values brought into the lists from a file: dropped on the monthly or daily list, or chosen with
// "Aus Datei importieren...".

#include "ListsFixture.h"

#include "ui/ImportDlg.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;
using FileImportInWindowTest = ListsTest;

// A button's key presses it and lets go of it a moment later, as a click would.
constexpr int kButtonRelease = 150;

// Runs the trigger and confirms the import dialog it opens with "OK", which takes the rows or,
// when refused is true, refuses them and is cancelled; false when no dialog opened.
bool ConfirmImportDialogOf(const std::function<void()>& trigger, bool refused = false) {
    bool shown = false;
    // Goes with the function, so that it never acts on a dialog of a later step; it looks again
    // until the dialog is there, as a key presses its button a moment later.
    QTimer confirm;
    confirm.setInterval(10);
    QObject::connect(&confirm, &QTimer::timeout, [&shown, &confirm, refused] {
        auto* dialog = qobject_cast<C_ImportDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        confirm.stop();
        shown = true;
        dialog->accept();
        if (dialog->isVisible() != refused) {
            ADD_FAILURE() << (refused ? "the import was not refused" : "the import was refused");
        }
        if (dialog->isVisible()) {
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

TEST_F(FileImportInWindowTest, ImportReplacesTheRowsOfEveryContainer) {
    std::string report = kTwoStations;
    const std::string station = R"(<messstelle kennzahl="1230793400002" name="Quelle"/>)";
    report.replace(report.find(station), station.size(),
                   R"(<messstelle kennzahl="1230793400002"><monatswerte><mw m="1" mg_Entn="1"/>
                      </monatswerte><monatswerte><mw m="3" mg_Entn="99"/></monatswerte>
                      </messstelle>)");
    OpenReport(report);
    stations().SelectCell(1, 0, true);
    C_MwListe& months = *lists().monthlyValues();
    ASSERT_EQ(lists().currentLowerList(), &months);
    const QString path = Write(QStringLiteral("werte.csv"), "M\xE4rz;12,5\n");
    dialogs_.AnswerChoice(0); // January stays
    EXPECT_TRUE(ConfirmImportDialogOf([&] {
        EXPECT_TRUE(DragAndDrop(*window_, {QUrl::fromLocalFile(path)},
                                months.mapTo(window_.get(), months.rect().center())));
    }));
    EXPECT_EQ(ValuesOf(Station(1), "*/mw"), (QStringList{u".1=1"_s, u".3=12,5"_s}));
    EXPECT_EQ(months.CellText(2, 1), u"12,5"_s);
}

TEST_F(FileImportInWindowTest, DailyListTakesTheFileChosenWithTheButton) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    lists().ShowLowerList(Liste::Tageswerte);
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
    lists().ShowLowerList(Liste::Tageswerte);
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

// An unclosed quote swallowed the rest of a file into one cell, which was stored as a value, and
// the report was then saved as a file that could not be opened again. Such a cell is refused by
// its row, and the dialog stays open for the user to set its column to "nicht übernehmen".
TEST_F(FileImportInWindowTest, CellTooLongForAValueIsRefusedByItsRow) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    C_MwListe& months = *lists().monthlyValues();
    const QStringList before = ValuesOf(Station(1), "monatswerte/mw");
    const QString path =
        Write(QStringLiteral("werte.csv"), "M\xE4rz;12,5\nApril;" + std::string(5000, '7') + "\n");

    EXPECT_TRUE(ConfirmImportDialogOf(
        [&] {
            EXPECT_TRUE(DragAndDrop(*window_, {QUrl::fromLocalFile(path)},
                                    months.mapTo(window_.get(), months.rect().center())));
        },
        true));
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{ToQt(FormatMessage(6034, {2LL, "Entnahme (m³)", 1000LL}))});
    EXPECT_EQ(ValuesOf(Station(1), "monatswerte/mw"), before);
}

// A named pipe that no program writes to would hold the editor for ever when opened for reading:
// it is refused at once, and no import dialog opens.
TEST_F(FileImportInWindowTest, PipeChosenWithTheButtonIsRefusedAtOnce) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    const QString pipe = QFileInfo(Write(QStringLiteral("werte.csv"), ""))
                             .dir()
                             .filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QStringList before = ValuesOf(Station(1), "monatswerte/mw");

    dialogs_.AnswerOpen(pipe);
    EXPECT_FALSE(ConfirmImportDialogOf(
        [&] { ClickToolButton(u"Aus Datei importieren... (Strg+Umschalt+O)"_s); }));
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{ToQt(FormatMessage(6002, {"pipe.csv", FormatMessage(6030)}))});
    EXPECT_EQ(ValuesOf(Station(1), "monatswerte/mw"), before);
}

} // namespace
} // namespace tavir
