// "Prüfen (F9)": the check leads the user to the place of the first finding, then names it.

#include "ListsFixture.h"

#include "document/XmlNodes.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QScrollBar>
#include <QTabBar>

#include <string>

namespace tavir {
namespace {

using CheckCommandTest = ListsTest;

// Both arguments go into the XML as they are, unescaped, so they have to be well-formed already.
// The year lands inside an attribute, and the stations become children of kopf, after its start
// tag has closed. An empty year gives beobachtungsjahr="", which the header test uses as its
// fault.
std::string Report(const std::string& year, const std::string& stations) {
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr=")" +
           year + R"(" auftraggeber="E" anlass="1m100" empfaenger="Amt" objektname="Nord"
        betreiber="Stadtwerke">)" +
           stations + "</kopf></quantitative_messdaten>";
}

// Decimal points and commas are mixed on purpose: hoehe "123.4" and mg_Entn "12.5" still have to
// be rewritten by the check, while mph and mg_WiR already have the comma. The test of the passing
// check relies on this difference.
constexpr const char* kGoodStation = R"(<messstelle kennzahl="4110793400001" name="Brunnen">
      <messpunkte><mp art="0k000" hoehe="123.4" gem_am="15.01.2002"/></messpunkte>
      <monatswerte><mw m="1" mg_Entn="12.5" mph="123,4" mg_WiR="4,5"/></monatswerte>
    </messstelle>)";

// The station is the one that passes elsewhere, so the empty year is what the check stops at.
TEST_F(CheckCommandTest, FindingInTheHeaderFocusesItsField) {
    OpenReport(Report("", kGoodStation));
    Press(Qt::Key_F9);
    ASSERT_EQ(dialogs_.Messages().size(), 1);
    EXPECT_EQ(dialogs_.Messages()[0], Message(1000));
    EXPECT_EQ(QApplication::focusWidget(), kopf().beobachtungsjahr());
}

TEST_F(CheckCommandTest, FindingOfAStationOpensItsCodeCell) {
    // The good station comes first, so the finding belongs to row 1. A selection that merely
    // stayed on the first row would fail the test.
    OpenReport(Report("2004", std::string(kGoodStation) +
                                  R"(<messstelle kennzahl="1230/7934" name="Quelle"/>)"));
    Press(Qt::Key_F9);
    ASSERT_EQ(dialogs_.Messages().size(), 1);
    EXPECT_TRUE(dialogs_.Messages()[0].startsWith(QStringLiteral("Die Kennzahl")))
        << dialogs_.Messages()[0].toStdString();
    EXPECT_EQ(stations().SelectedRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), stations().GetEditEditor(1));
}

TEST_F(CheckCommandTest, FindingOfAMeasuringPointOpensItsCell) {
    // The fault sits in the second point of the second station, so the check has to select the
    // station, bring up the points list and move to the right row there.
    OpenReport(Report("2004", R"(<messstelle kennzahl="1230793400002" name="Quelle"/>
        <messstelle kennzahl="4110793400001" name="Brunnen"><messpunkte>
        <mp art="0k000" hoehe="123,4" gem_am="15.01.2002"/><mp art="0k000" hoehe="99999"
        gem_am="16.01.2002"/></messpunkte></messstelle>)"));
    Press(Qt::Key_F9);
    ASSERT_EQ(dialogs_.Messages().size(), 1);
    EXPECT_EQ(stations().SelectedRow(), 1);
    EXPECT_EQ(lists().currentLowerList(), &points());
    // The row is taken from the cursor and recognised by its text: the other point holds 123,4, so
    // 99999 shows that the cursor reached the faulty one.
    EXPECT_EQ(points().CellText(points().CursorRow(), 2), QStringLiteral("99999"));
    EXPECT_EQ(QApplication::focusWidget(), points().GetEditEditor(2));
}

TEST_F(CheckCommandTest, PassingCheckSaysSoAndShowsTheNumbersAsStored) {
    OpenReport(Report("2004", kGoodStation));
    // The points list is already showing before the check, so its cell has to follow a value that
    // changes underneath it.
    lists().ShowLowerList(Liste::Messpunkte);
    Press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs_.Messages(),
        QStringList{QStringLiteral("Die Plausibilitätsprüfung wurde erfolgreich durchgeführt.")});
    EXPECT_EQ(points().CellText(0, 2), QStringLiteral("123,4"));
    // This reads the document itself: the file's "12.5" must be stored as "12,5", not just
    // displayed that way.
    EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//monatswerte/mw"), "mg_Entn"), "12,5");
}

// A well whose meter stood still for the first two weeks of March, and whose February was typed
// with a thousands point: the check passes and names the two hints, which Shift+F9 then walks,
// each time with the keyboard in the cell of the value.
TEST_F(CheckCommandTest, HintsAfterAPassingCheckAreWalkedCellByCell) {
    std::string tage;
    for (int tag = 1; tag <= 14; ++tag) {
        tage += R"(<mw m="3" t=")" + std::to_string(tag) + R"(" mg_Entn="100"/>)";
    }
    // The first station has no values, so both hints belong to row 1. The fourteen daily values of
    // 100 give one hint, at the first of them, and February's 2,9 between 3000 and 3100 gives the
    // other.
    OpenReport(Report("2004", R"(<messstelle kennzahl="1230793400002" name="Quelle"/>
        <messstelle kennzahl="4130793400001" name="Brunnen"><monatswerte>
        <mw m="1" mg_Entn="3000"/><mw m="2" mg_Entn="2,9"/><mw m="3" mg_Entn="3100"/>
        </monatswerte><tageswerte>)" +
                                  tage + "</tageswerte></messstelle>"));
    Press(Qt::Key_F9);
    ASSERT_EQ(dialogs_.Messages().size(), 1);
    // The result and the number of hints arrive in one message, separated by a blank line.
    EXPECT_EQ(dialogs_.Messages()[0],
              Message(1400) + QStringLiteral("\n\n") + Message(5813, {2LL}));

    Press(Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(dialogs_.Messages().size(), 2);
    EXPECT_TRUE(dialogs_.Messages()[1].startsWith(
        QString::fromUtf8("Hinweis 1 von 2:\n\nDer Tageswert <100>")))
        << dialogs_.Messages()[1].toStdString();
    C_TwListe& daily = *lists().dailyValues();
    EXPECT_EQ(stations().SelectedRow(), 1);
    EXPECT_EQ(lists().currentLowerList(), &daily);
    // Tabs count from zero, so March is index 2.
    EXPECT_EQ(lists().monthTabs()->currentIndex(), 2);
    EXPECT_EQ(daily.CellText(daily.CursorRow(), 0), QStringLiteral("1.3."));
    EXPECT_EQ(QApplication::focusWidget(), daily.GetEditEditor(1));

    Press(Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(dialogs_.Messages().size(), 3);
    EXPECT_TRUE(
        dialogs_.Messages()[2].startsWith(QString::fromUtf8("Hinweis 2 von 2:\n\nDer Wert <2,9>")))
        << dialogs_.Messages()[2].toStdString();
    C_MwListe& monthly = *lists().monthlyValues();
    EXPECT_EQ(lists().currentLowerList(), &monthly);
    // Rows count from zero too: row 1 is February.
    EXPECT_EQ(monthly.CursorRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), monthly.GetEditEditor(1));

    // After the last hint the first comes again.
    Press(Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_EQ(dialogs_.Messages().size(), 4);
    EXPECT_TRUE(dialogs_.Messages()[3].startsWith(QStringLiteral("Hinweis 1 von 2")));
    EXPECT_EQ(lists().currentLowerList(), &daily);
}

// A check that stores something of another station leaves the daily list where the user was.
TEST_F(CheckCommandTest, CheckKeepsTheDailyListWhereTheUserWas) {
    // A full month of rows makes the list long enough to scroll.
    std::string tage;
    for (int tag = 1; tag <= 31; ++tag) {
        tage += R"(<mw m="3" t=")" + std::to_string(tag) + R"(" mg_Entn="100"/>)";
    }
    // The "2.5" of the second station is what the check rewrites, while the user is in the first
    // station's daily values.
    OpenReport(
        Report("2004", R"(<messstelle kennzahl="4130793400001" name="Brunnen"><tageswerte>)" +
                           tage + R"(</tageswerte></messstelle><messstelle
        kennzahl="1230793400002" name="Quelle"><monatswerte><mw m="1" mg_Entn="2.5"/>
        </monatswerte></messstelle>)"));
    lists().ShowLowerList(Liste::Tageswerte);
    lists().ShowMonth(3);
    C_TwListe& daily = *lists().dailyValues();
    Open(daily, 25, 1);
    const int top = daily.verticalScrollBar()->value();
    // With the list at the top, the comparison at the end would also pass if the check had thrown
    // the user back there.
    ASSERT_GT(top, 0);
    Press(Qt::Key_F9);
    // This proves that the check did store something; otherwise the unchanged position would say
    // nothing.
    EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//monatswerte/mw"), "mg_Entn"), "2,5");
    EXPECT_EQ(daily.CursorRow(), 25);
    EXPECT_EQ(daily.verticalScrollBar()->value(), top);
}

// Shift+F9 before any check checks the report; a report without hints says so.
TEST_F(CheckCommandTest, HintKeyWithoutHintsChecksAndSaysThereAreNone) {
    OpenReport(Report("2004", kGoodStation));
    Press(Qt::Key_F9, Qt::ShiftModifier);
    // One key press gives two messages: first the result of the check, without a hint count, then
    // the notice that there are no hints.
    EXPECT_EQ(dialogs_.Messages(), (QStringList{Message(1400), Message(5815)}));
}

} // namespace
} // namespace tavir
