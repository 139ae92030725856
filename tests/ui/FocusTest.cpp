// After every command, click and undo the keyboard focus is in the list or field the user looks
// at: the next key acts there and nowhere else.

#include "ListsFixture.h"

#include "document/Messages.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

namespace tavir {
namespace {

// Drives the main window with key presses and clicks and checks where the keyboard ends up. The
// tests share one pattern: open a report through the inherited fixture, put the keyboard in some
// cell, run a check, undo, redo, copy or click, and then look at the focus widget. Most go on
// typing and read the lists or the data tree, since a key that lands in the wrong list shows up
// there as a changed name, value or station count. The helpers in the class find and click the
// cells and tabs.
class FocusTest : public ListsTest {
protected:
    // Whether the keyboard is in the list: on the list itself or in one of its cell editors.
    static bool HasKeyboard(const C_EditListCtrl& list) {
        // The focus widget is null while no widget of the program has the keyboard. isAncestorOf
        // does not count the list itself, hence the separate comparison.
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &list || list.isAncestorOf(focus));
    }
    // The cell is open with the keyboard in it, where the user can see it.
    static void ExpectOpenCell(const C_EditListCtrl& list, int row, int column) {
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(list.CursorRow(), row);
        EXPECT_EQ(list.CursorColumn(), column);
        const QWidget* editor = list.GetEditEditor(column);
        // A fatal failure leaves only this helper, before the editor is used through a null
        // pointer; the calling test goes on.
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // An editor can count as visible while its row is scrolled out of sight. The cell's
        // rectangle is in viewport coordinates, so its centre has to lie inside the viewport's own
        // rectangle.
        const QRect cell = list.visualRect(list.model()->index(row, column));
        EXPECT_TRUE(list.viewport()->rect().contains(cell.center())) << cell.y();
    }
    void ClickTab(QTabBar* tabs, const QString& text) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // A tab's text may hold an ampersand that marks its shortcut letter; it is removed
            // from a copy, so the tab keeps its label.
            if (tabs->tabText(tab).remove(u'&') == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabRect(tab).center());
                return;
            }
        }
        ADD_FAILURE() << "no tab " << text.toStdString();
    }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list. The cell has to be scrolled into view beforehand.
    void ClickCell(C_EditListCtrl& list, int row, int column) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          list.visualRect(list.model()->index(row, column)).center());
    }
};

// A good header and one well whose values are good but one, far down in its list.
std::string ReportWithBadValue(const std::string& monthly, const std::string& badDay) {
    // Days 1 to 28 of January, each with the value 7 except day 25, which takes badDay. Passing
    // "7" therefore gives a daily list without a bad value.
    std::string days;
    for (int day = 1; day <= 28; ++day) {
        days += "<mw m=\"1\" t=\"" + std::to_string(day) + "\" mg_Entn=\"" +
                (day == 25 ? badDay : std::string("7")) + "\"/>";
    }
    // Both values are pasted into the XML as they are, so they must not contain quotes or markup.
    // The monthly one becomes December's.
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E"
        anlass="1m100" empfaenger="Amt" objektname="Nord" betreiber="Stadtwerke">
    <messstelle kennzahl="1230793400002" name="Quelle"/>
    <messstelle kennzahl="4130793400001" name="Pegel">
      <monatswerte><mw m="1" mg_Entn="5"/><mw m="12" mg_Entn=")" +
           monthly + R"("/></monatswerte><tageswerte>)" + days +
           "</tageswerte></messstelle></kopf></quantitative_messdaten>\n";
}

TEST_F(FocusTest, F9OpensAFindingFarDownItsListWithTheKeyboardInIt) {
    // Each report has just one value that is not a number, "x". Rows count from 0: December is row
    // 11 although only two months are stored, and day 25 is row 24 of the 28 days.
    const struct {
        const char* name;
        std::string report;
        int row;
        const char* stored;
    } findings[] = {
        {"December in the monthly list", ReportWithBadValue("x", "7"), 11,
         "//monatswerte/mw[@m='12']"},
        {"day 25 in the daily list", ReportWithBadValue("5", "x"), 24, "//tageswerte/mw[@t='25']"},
    };
    for (const auto& finding : findings) {
        SCOPED_TRACE(finding.name);
        // A fatal failure inside OpenReport would otherwise end only that call, and the loop would
        // go on with the report of the round before.
        ASSERT_NO_FATAL_FAILURE(OpenReport(finding.report));
        Open(stations(), 0, 1); // the user was in the station list
        // Drops what was recorded so far, so that the single message counted below is the one F9
        // gave.
        dialogs_.ClearRecords();
        Press(Qt::Key_F9);
        ASSERT_EQ(dialogs_.Messages().size(), 1);
        // Fetched only after F9, because the check may have to bring up another lower list than
        // the one shown before.
        C_EditListCtrl& list = *lists().currentLowerList();
        ExpectOpenCell(list, finding.row, 1);

        // The fix goes where the user looks, and Ctrl+Delete takes no station.
        TypeText(*window_, QStringLiteral("9"));
        // Tab commits the open cell; only then is the 9 in the data tree.
        Press(Qt::Key_Tab);
        EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), finding.stored), "mg_Entn"), "9");
        Press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 2U);
    }
}

TEST_F(FocusTest, UndoAndRedoOpenTheCellOfTheChange) {
    // Rows and columns count from 0, so the monthly change is made in May, row 4.
    const struct {
        const char* name;
        Liste kind;
        int row;
        int column;
    } changes[] = {
        {"monthly value", Liste::Monatswerte, 4, 1},
        {"measuring point", Liste::Messpunkte, 1, 2},
        {"daily value", Liste::Tageswerte, 0, 1},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        lists().ShowLowerList(change.kind);
        C_EditListCtrl& list = *lists().currentLowerList();
        if (change.kind == Liste::Tageswerte) { // a day to change first
            list.FirstCell();
            TypeText(*window_, QStringLiteral("3"));
            Press(Qt::Key_Tab);
        }
        Open(list, change.row, change.column);
        TypeText(*window_, QStringLiteral("42"));
        Press(Qt::Key_Tab);
        Open(stations(), 1, 2); // the user has moved on

        Undo();
        ExpectOpenCell(list, change.row, change.column);
        // Undo has just put the keyboard in the changed cell. Without moving away again, the check
        // after Redo would pass even if Redo left the focus alone.
        Open(stations(), 1, 2);
        Redo();
        ExpectOpenCell(list, change.row, change.column);
        Press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 2U);
    }
}

TEST_F(FocusTest, AClickOnAnotherListOrTabTakesTheKeyboardThere) {
    // The target is a function, so the list is looked up after the report is open and the click is
    // done.
    const struct {
        const char* name;
        std::function<void()> click;
        std::function<C_EditListCtrl*()> target;
    } clicks[] = {
        {"tab Tageswerte", [this] { ClickTab(lists().kindTabs(), QStringLiteral("Tageswerte")); },
         [this]() -> C_EditListCtrl* { return lists().dailyValues(); }},
        {"tab Monatswerte", [this] { ClickTab(lists().kindTabs(), QStringLiteral("Monatswerte")); },
         [this]() -> C_EditListCtrl* { return lists().monthlyValues(); }},
        {"a cell of the points", [this] { ClickCell(points(), 0, 2); },
         [this]() -> C_EditListCtrl* { return &points(); }},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        Open(stations(), 0, 2);
        // No Tab follows, so the name is still in the open editor and the click itself has to
        // commit it.
        TypeText(*window_, QStringLiteral("neu"));
        click.click();
        EXPECT_EQ(GetAttrText(Station(0), "name"), "neu"); // the open cell was committed
        EXPECT_TRUE(HasKeyboard(*click.target()));
        EXPECT_FALSE(HasKeyboard(stations()));

        // If the station list still had the keyboard, these keys would change a name or open
        // another row; the name and the row count below would show it.
        Press(Qt::Key_Tab);
        TypeText(*window_, QStringLiteral("7"));
        EXPECT_EQ(GetAttrText(Station(0), "name"), "neu");
        EXPECT_EQ(stations().rowCount(), 2);
    }
}

TEST_F(FocusTest, AClickOnATabLeavesTheNewEmptyStationRowBehind) {
    OpenReport(kTwoStations);
    // Row 1 is the last station, and Tab from this cell goes on into a third row. After the click
    // on the tab the count has to be back at 2.
    Open(stations(), 1, 4);
    Press(Qt::Key_Tab); // a new, empty station row is open
    ClickTab(lists().kindTabs(), QStringLiteral("Tageswerte"));
    EXPECT_EQ(stations().rowCount(), 2);
    EXPECT_TRUE(HasKeyboard(*lists().dailyValues()));
    Press(Qt::Key_Tab);
    TypeText(*window_, QStringLiteral("7"));
    EXPECT_EQ(stations().rowCount(), 2);
    // The tree is checked as well as the list: the abandoned row must not leave an empty station
    // element in the report.
    EXPECT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 2U);
}

TEST_F(FocusTest, CopyPutsTheKeyboardOnTheCopyInTheStationList) {
    OpenReport(kTwoStations);
    lists().ShowLowerList(Liste::Monatswerte);
    // Puts the keyboard in the lower list, in March, so that the copy command has to move it to
    // the station list.
    Open(*lists().monthlyValues(), 2, 1);
    ClickCopy();
    // Two stations were there before, so the copy is the third one, row 2.
    EXPECT_EQ(stations().SelectedRow(), 2);
    EXPECT_TRUE(HasKeyboard(stations()));
    // The copy brings its monthly values along. A 9 typed now belongs to the station list and must
    // not replace the monthly value read below.
    TypeText(*window_, QStringLiteral("9"));
    EXPECT_EQ(
        GetAttrText(SelectSingleNode(data_.node(), "//messstelle[3]/monatswerte/mw"), "mg_Entn"),
        "1234,5");
}

} // namespace
} // namespace tavir
