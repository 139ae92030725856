// Commands and keys change only what the user meant: a row that holds data stays, a command on a
// row that its commit dropped does nothing, and a cell left as it was stores nothing.

#include "ListsFixture.h"

#include "document/Messages.h"
#include "ui/Jahreswerte.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

namespace tavir {
namespace {

// Stored data is what these tests judge by: Count and Kennzahlen query the document tree, not the
// cells, so a row that only looks right, or only looks empty, cannot pass. Report puts the given
// stations under one fixed head, so the cases differ in their stations alone.
class KeptDataTest : public ListsTest {
protected:
    std::string Report(const std::string& stations) const {
        return R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E"
        anlass="1m100" empfaenger="Amt" objektname="Nord" betreiber="Stadtwerke">)" +
               stations + "</kopf></quantitative_messdaten>\n";
    }
    std::size_t Count(const char* xpath) const { return SelectNodes(data_.node(), xpath).size(); }
    // The codes come in document order, so a moved station shows as a changed sequence and a
    // copied one as an extra entry.
    QStringList Kennzahlen() const {
        QStringList codes;
        for (const xmlNode* station : SelectNodes(data_.node(), "//messstelle")) {
            codes << ToQt(GetAttrText(station, "kennzahl"));
        }
        return codes;
    }
};

TEST_F(KeptDataTest, RowsThatShowNothingButHoldDataSurviveTheCommitOfACommand) {
    const struct {
        const char* name;
        std::string stations;
        // An XPath that has to match exactly one node after the report was read again from its
        // file.
        const char* kept;
    } cases[] = {
        {"station with an unknown attribute and monthly values",
         R"(<messstelle herkunft="Alt"><monatswerte><mw m="1" mg_Entn="5"/></monatswerte>
            </messstelle><messstelle kennzahl="1230793400002" name="Quelle"/>)",
         "//messstelle[@herkunft='Alt']/monatswerte/mw"},
        {"measuring point with an unknown attribute, sorted into the cursor row",
         R"(<messstelle kennzahl="4110793400001"><messpunkte><mp art="0k000" hoehe="1"
            gem_am="01.01.2001"/><mp herkunft="Alt"/></messpunkte></messstelle>)",
         "//mp[@herkunft='Alt']"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(Report(c.stations)));
        // The path is taken before F4, and the report is then opened again from it, so the count
        // is of what the file holds and not of the tree that was in memory.
        const QString path = window_->CurrentFilePath();
        Press(Qt::Key_F4);
        ASSERT_TRUE(window_->OpenReport(path));
        EXPECT_EQ(Count(c.kept), 1U);
    }
}

TEST_F(KeptDataTest, ClearingTheLastShownValueKeepsWhatTheListDoesNotShow) {
    OpenReport(Report(R"(<messstelle kennzahl="1230793400002"><monatswerte><mw m="3" mg_QS="7"
        herkunft="Alt"/></monatswerte></messstelle>)"));
    C_MwListe& months = *lists().monthlyValues();
    // A station of kind 1230 opens with the monthly values, one of kind 4110 with the measuring
    // points. The test relies on this instead of choosing the list itself.
    ASSERT_EQ(lists().currentLowerList(), &months);
    const int column = months.ColumnOfAttribute("mg_QS");
    ASSERT_GT(column, 0);
    // Rows count from 0 and months from 1, so row 2 is March, the month with m="3".
    Open(months, 2, column);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Tab);
    const QString path = window_->CurrentFilePath();
    Press(Qt::Key_F4);
    ASSERT_TRUE(window_->OpenReport(path));
    // A month normally loses its element with its last shown value. Here herkunft, which has no
    // column, holds it: the XPath asks for the element with that attribute and without mg_QS.
    EXPECT_EQ(Count("//mw[@m='3' and @herkunft='Alt' and not(@mg_QS)]"), 1U);
}

TEST_F(KeptDataTest, StationCommandsOnTheNewEmptyRowDoNothing) {
    const struct {
        const char* name;
        std::function<void()> click;
    } commands[] = {
        {"Nach oben", [this] { ClickToolButton(Message(2000)); }},
        {"Nach unten", [this] { ClickToolButton(Message(2001)); }},
        {"Kopieren", [this] { ClickCopy(); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        // Row 1 is the station 1230, the last one, and column 4 its last cell, so that Tab has
        // nowhere to go but a new row.
        Open(stations(), 1, 4);
        Press(Qt::Key_Tab); // on to a new, empty row
        ASSERT_EQ(stations().rowCount(), 3);
        command.click();
        // A move that took a neighbour instead of the empty row would change the order, and a copy
        // would add a third code.
        EXPECT_EQ(Kennzahlen(),
                  (QStringList{QStringLiteral("4110793400001"), QStringLiteral("1230793400002")}));
        // The count goes from 3 back to 2 because the command commits the list first, and that
        // commit drops the empty row before the command could act on it.
        EXPECT_EQ(stations().rowCount(), 2);
        EXPECT_FALSE(window_->HasUnsavedChanges());
    }
}

TEST_F(KeptDataTest, PointsOfASecondContainerAreEditedAndDeleted) {
    OpenReport(Report(R"(<messstelle kennzahl="4110793400001"><messpunkte><mp art="0k000"
        hoehe="1" gem_am="01.01.2001"/></messpunkte><messpunkte><mp art="0k000" hoehe="2"
        gem_am="01.01.2002"/></messpunkte></messstelle>)"));
    ASSERT_EQ(lists().currentLowerList(), &points());
    // One list shows the points of both containers: row 1 is the point of the second one, and
    // column 2 is its height.
    Open(points(), 1, 2);
    TypeText(*window_, QStringLiteral("3"));
    Press(Qt::Key_Tab);
    // XPath counts from 1, so messpunkte[2] is the second container, while [0] takes the first
    // node of the result.
    EXPECT_EQ(GetAttrText(SelectNodes(data_.node(), "//messpunkte[2]/mp")[0], "hoehe"), "3");

    Open(points(), 1, 2);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Count("//mp"), 1U);
    // The total alone would also be 1 if the wrong point had gone. The empty second container
    // shows that the deleted point was its own.
    EXPECT_EQ(Count("//messpunkte[2]/mp"), 0U);
}

TEST_F(KeptDataTest, F6AddsTheMonthsOfEveryContainer) {
    OpenReport(Report(R"(<messstelle kennzahl="4110793400001"><monatswerte><mw m="1"
        mg_Entn="100"/></monatswerte><monatswerte><mw m="2" mg_Entn="50"/></monatswerte>
        </messstelle>)"));
    // The answer has to be ready before the key, as F6 asks its question while the key is still
    // being handled.
    dialogs_.AnswerYesNo(true);
    Press(Qt::Key_F6);
    // January's 100 stands in the first container and February's 50 in the second, so a sum over
    // one container would give 100 or 50 instead of 150.
    EXPECT_EQ(window_->annualTotals()->jahresentnahme()->text(), QStringLiteral("150,00"));
}

TEST_F(KeptDataTest, PassingThroughANewPointCreatesNothing) {
    const struct {
        const char* name;
        std::vector<int> keys;
    } passes[] = {
        {"Tab, Tab", {Qt::Key_Tab, Qt::Key_Tab}},
        {"Tab, Up (opens the kinds), Tab", {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Tab}},
        {"Tab, Up, Escape, Tab", {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Escape, Qt::Key_Tab}},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        Open(points(), 1, 3); // the last cell of the last point
        for (const int key : pass.keys) {
            Press(key);
        }
        Press(Qt::Key_F4);
        // Both points come from kTwoStations. The count follows F4, so anything its commit would
        // write for the new row is counted too.
        EXPECT_EQ(Count("//mp"), 2U);
        EXPECT_FALSE(window_->HasUnsavedChanges());
    }
}

TEST_F(KeptDataTest, ChoosingAKindForANewPointStillCreatesIt) {
    OpenReport(kTwoStations);
    Open(points(), 1, 3);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Down); // opens the kinds
    Press(Qt::Key_Down); // the first kind
    Press(Qt::Key_Down); // the second
    Press(Qt::Key_Tab);
    ASSERT_EQ(Count("//mp"), 3U);
    // The new point is the last in document order, behind the two of the report, and it took the
    // second kind of the list.
    EXPECT_EQ(GetAttrText(SelectNodes(data_.node(), "//mp")[2], "art"), "0k001");
}

TEST_F(KeptDataTest, ACellLeftAsItWasStoresNothing) {
    OpenReport(Report(R"(<messstelle kennzahl="4110793400001"><tageswerte>
        <mw m="4" t="31" mg_Entn="5"/><mw m="4" t="2" mg_Entn="6"/></tageswerte></messstelle>)"));
    // The station opens with its measuring points, so the daily list has to be brought up first,
    // and then April, as the list shows one month at a time.
    lists().ShowLowerList(Liste::Tageswerte);
    lists().ShowMonth(4);
    C_TwListe& days = *lists().dailyValues();
    ASSERT_EQ(days.rowCount(), 2);
    // The list sorts by day and the document does not: row 0 is day 2 and row 1 is day 31, while
    // the first mw element in the tree is day 31.
    Open(days, 0, 1);
    Press(Qt::Key_Delete, Qt::ControlModifier); // day 2 goes
    Undo();                                     // and comes back, its cell open
    Press(Qt::Key_Tab);
    Open(days, 1, 0); // day 31, shown as "31.4."
    Press(Qt::Key_Tab);
    // April has no day 31, so taking the shown date for a new entry could alter it. Leaving the
    // cell has to keep the stored 31.
    EXPECT_EQ(GetAttrText(SelectNodes(data_.node(), "//tageswerte/mw")[0], "t"), "31");
    EXPECT_FALSE(window_->HasUnsavedChanges());

    Redo(); // the deletion is still there to redo
    EXPECT_EQ(Count("//tageswerte/mw"), 1U);
}

} // namespace
} // namespace tavir
