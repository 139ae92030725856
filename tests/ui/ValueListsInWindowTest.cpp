// The monthly and daily lists as the main window shows them below the selected station.

#include "ListsFixture.h"

#include "document/XmlNodes.h"
#include "ui/Jahreswerte.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

namespace tavir {
namespace {

using ValueListsInWindowTest = ListsTest;

TEST_F(ValueListsInWindowTest, TypedMonthIsStoredForTheSelectedStation) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true); // 1230: the monthly list is shown
    C_MwListe& months = *lists().monthlyValues();
    ASSERT_EQ(lists().currentLowerList(), &months);
    EXPECT_EQ(months.rowCount(), 12);
    // Rows count from 0 while months count from 1, so row 2 has to come out as m="3" below.
    Open(months, 2, 1); // March, the withdrawal
    Type(QStringLiteral("1234.5"));
    Key(Qt::Key_Tab);
    // The path yields the first mw, so finding m="3" there also shows that January and February
    // got no element ahead of it.
    const xmlNode* march = SelectSingleNode(Station(1), "monatswerte/mw");
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(GetAttrText(march, "m"), "3");
    // Typed with a point, stored with a decimal comma: 1234.5 becomes 1234,5.
    EXPECT_EQ(GetAttrText(march, "mg_Entn"), "1234,5");
}

TEST_F(ValueListsInWindowTest, DailyListFollowsTheMonthTabs) {
    OpenReport(kTwoStations);
    stations().SelectCell(1, 0, true);
    lists().ShowLowerList(Liste::Tageswerte);
    // ShowMonth counts from 1, so 3 is March, the same number that Month() returns and the m
    // attribute stores.
    lists().ShowMonth(3);
    C_TwListe& days = *lists().dailyValues();
    ASSERT_EQ(lists().currentLowerList(), &days);
    EXPECT_EQ(days.Month(), 3);
    EXPECT_TRUE(lists().monthTabs()->isVisible());
    // No cell is opened by hand here; the focus alone must be enough for the list to take the
    // typed day.
    days.setFocus(Qt::TabFocusReason);
    // Only the day is typed. The month comes from the chosen tab, so 5 is stored as t="5" m="3"
    // and shown as 5.3.
    Type(QStringLiteral("5"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("40"));
    Key(Qt::Key_Tab);
    const xmlNode* day = SelectSingleNode(Station(1), "tageswerte/mw");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(GetAttrText(day, "t"), "5");
    EXPECT_EQ(GetAttrText(day, "m"), "3");
    EXPECT_EQ(days.CellText(0, 0), QStringLiteral("5.3."));

    lists().ShowMonth(4);
    EXPECT_EQ(days.Month(), 4);
    // April may have no row at all or a blank first one; both count as empty, and row 0 is read
    // only if it exists.
    EXPECT_EQ(days.rowCount() > 0 ? days.CellText(0, 0) : QString(), QString());
}

TEST_F(ValueListsInWindowTest, CheckLeadsToAMonthlyCell) {
    OpenReport(R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E"
        anlass="1m100" empfaenger="Amt" objektname="Nord" betreiber="Stadtwerke">
    <messstelle kennzahl="1230793400002" name="Quelle">
      <monatswerte><mw m="1" mg_Entn="800"/><mw m="2" mg_Entn="viel"/></monatswerte>
    </messstelle></kopf></quantitative_messdaten>)");
    // Another list is put in front first, so the check itself has to bring the monthly list back.
    lists().ShowLowerList(Liste::Tageswerte);
    Press(Qt::Key_F9);
    ASSERT_EQ(dialogs_.Messages().size(), 1);
    C_MwListe& months = *lists().monthlyValues();
    EXPECT_EQ(lists().currentLowerList(), &months);
    // Row 1 is February, whose mg_Entn holds text instead of a number.
    EXPECT_EQ(months.CursorRow(), 1);
    EXPECT_EQ(months.CellText(months.CursorRow(), months.CursorColumn()), QStringLiteral("viel"));
}

// Totals shown for the withdrawal of kind 4110 never become the discharge of kind 4120.
TEST_F(ValueListsInWindowTest, TotalsStayWithTheQuantityTheyWereShownFor) {
    OpenReport(R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004">
    <messstelle kennzahl="4110793400001" name="Brunnen">
      <jahreswerte><mw mg_Entn="15000"/></jahreswerte></messstelle></kopf>
</quantitative_messdaten>)");
    // The total must be on show before the kind changes, or the checks at the end would pass
    // without proving anything.
    EXPECT_EQ(window_->annualTotals()->jahresentnahme()->text(), QStringLiteral("15000"));
    Open(stations(), 0, 1);
    Type(QStringLiteral("4120/7934/00001"));
    // Set before the edit ends, so the scripted user has the answer ready when a question comes
    // up.
    dialogs_.AnswerYesNo(true);
    Key(Qt::Key_Tab);
    window_->lists()->CommitPendingEdits(KeepOpenCell::None);
    Press(Qt::Key_F9); // any command stores the totals first

    // The search covers every station, so 15000 saved as a discharge anywhere would be found.
    EXPECT_TRUE(SelectNodes(data_.node(), "//jahreswerte/mw/@mg_Abl").empty());
    EXPECT_TRUE(window_->annualTotals()->jahresentnahme()->text().isEmpty());
}

} // namespace
} // namespace tavir
