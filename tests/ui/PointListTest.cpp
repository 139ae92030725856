/*
 * Drives the list of measuring points through the keyboard and checks the result in two places:
 * the text of the cells and the attributes of the mp elements in the open document. Most cases
 * build a small report around their own points, open it, go to a cell by row and column, type, and
 * leave with Tab, after which the value is expected in the document. Columns count from 0: kind,
 * text, height, survey date. The last case looks at the tabs above the lower list instead, which
 * depend on the station selected.
 */
#include "ListsFixture.h"

#include "document/XmlNodes.h"

#include <QComboBox>

namespace tavir {
namespace {

using PointListTest = ListsTest;

// The station ID is fixed, so two reports built here differ only in their points. An empty
// argument gives a station whose messpunkte element is there but holds no point.
std::string PointsReport(const std::string& points) {
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?><quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
<kopf schnittstellenversion="1.0" objektart="WVA"><messstelle kennzahl="4110793400001">
<messpunkte>)" +
           points + "</messpunkte></messstelle></kopf></quantitative_messdaten>";
}

// The sample tells date order from text order: as text, "1.3.2003" would come before "15.01.2002",
// but as a date it is the latest. The point without a date comes first.
TEST_F(PointListTest, PointsAreListedBySurveyDate) {
    OpenReport(PointsReport(R"(<mp hoehe="1" gem_am="1.3.2003"/><mp hoehe="2" gem_am="15.01.2002"/>
        <mp hoehe="3" gem_am="2.2.2003"/><mp hoehe="4"/>)"));
    QStringList dates;
    for (int row = 0; row < points().rowCount(); ++row) {
        dates << points().CellText(row, 3);
    }
    EXPECT_EQ(dates, (QStringList{QString(), QStringLiteral("15.01.2002"),
                                  QStringLiteral("2.2.2003"), QStringLiteral("1.3.2003")}));
    // The document keeps its order.
    EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//mp"), "hoehe"), "1");
}

TEST_F(PointListTest, TypedPointIsStoredInItsForms) {
    OpenReport(PointsReport(""));
    points().setFocus(Qt::TabFocusReason); // an empty list opens its first row
    Key(Qt::Key_Down);                     // opens the list of kinds, none highlighted
    // With nothing highlighted at the start, the first of these keys reaches entry 0 and the
    // thirteenth entry 12, which is stored as 0k012. A kind added to or removed from the list
    // changes this count.
    for (int i = 0; i < 13; ++i) {
        Key(Qt::Key_Down); // to the last kind, "Sonstiges"
    }
    Key(Qt::Key_Tab);
    Type(QStringLiteral("Peilrohr"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("123,456"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("1.3.2003"));
    Key(Qt::Key_Tab);

    const xmlNode* point = SelectSingleNode(data_.node(), "//messstelle/messpunkte/mp");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(GetAttrText(point, "art"), "0k012");
    EXPECT_EQ(GetAttrText(point, "art_text"), "Peilrohr");
    // The height is rounded to two decimals on its way into the document, while the date below
    // keeps the form typed, without leading zeros.
    EXPECT_EQ(GetAttrText(point, "hoehe"), "123,46");
    EXPECT_EQ(GetAttrText(point, "gem_am"), "1.3.2003");
    EXPECT_EQ(Row(points(), 0),
              (QStringList{QStringLiteral("Sonstiges"), QStringLiteral("Peilrohr"),
                           QStringLiteral("123,46"), QStringLiteral("1.3.2003")}));
}

TEST_F(PointListTest, HeightsAreStoredInTheirNumberForm) {
    OpenReport(PointsReport(R"(<mp art="0k000" hoehe="1"/>)"));
    // At most two decimals are kept and none are added: "123.4" becomes "123,4". Rounding may
    // carry, so 99,999 gives "100,00", with the blanks around it dropped. Text that is no number
    // stays as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"123,456", "123,46"}, {"123.4", "123,4"}, {"abc", "abc"}, {" 99,999 ", "100,00"}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        // All cases edit the same point, so each expected value also needs the typing to replace
        // what the case before left in the cell.
        Open(points(), 0, 2);
        Type(QString::fromUtf8(typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//mp"), "hoehe"), stored);
        EXPECT_EQ(points().CellText(0, 2).toStdString(), stored);
    }
}

// Kinds come from files as they are: unknown, empty, or with characters that would be XPath
// syntax. They load, show as stored, and passing through the cell changes none of them.
TEST_F(PointListTest, StoredKindsSurvivePassingThroughTheirCell) {
    OpenReport(PointsReport(R"(<mp art="0k099" hoehe="1"/><mp art="" hoehe="2"/>
        <mp art="0k0'1" hoehe="3"/><mp art="x'or'1'='1" hoehe="4"/><mp art="0k001: alt" hoehe="5"/>)"));
    ASSERT_EQ(points().rowCount(), 5);
    // Only the last kind is shown by a name from the list: "0k001: alt" appears as entry 1, yet
    // its attribute must keep the longer text.
    const QString shown[] = {QStringLiteral("0k099"), QString(), QStringLiteral("0k0'1"),
                             QStringLiteral("x'or'1'='1"),
                             points().findChild<QComboBox*>()->itemText(1)};
    const char* const stored[] = {"0k099", "", "0k0'1", "x'or'1'='1", "0k001: alt"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(points().CellText(row, 0), shown[row]);
        Open(points(), row, 0);
        Key(Qt::Key_Tab);
        // The row serves as index into the document too, which works because no point here has a
        // date and the list then keeps document order.
        const xmlNode* point = SelectNodes(data_.node(), "//mp")[static_cast<std::size_t>(row)];
        EXPECT_EQ(GetAttrText(point, "art"), stored[row]);
        EXPECT_EQ(points().CellText(row, 0), shown[row]);
    }
}

TEST_F(PointListTest, ClearingAPointRemovesItAndKeepsTheContainer) {
    OpenReport(PointsReport(R"(<mp hoehe="1"/><mp art="0k000" hoehe="2" gem_am="1.1.2000"/>)"));
    // The height is the only value of this point, so emptying that one cell leaves nothing to
    // store and the element goes.
    Open(points(), 0, 2);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    EXPECT_EQ(SelectNodes(data_.node(), "//mp").size(), 1u);
    EXPECT_NE(SelectSingleNode(data_.node(), "//messpunkte"), nullptr);

    // The second point is still reached at row 1, although the element of row 0 is gone.
    // Ctrl+Delete removes the whole point with its kind, height and date, whichever cell is open.
    Open(points(), 1, 1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(SelectNodes(data_.node(), "//mp").empty());
}

// After Öffnen the same station ID belongs to another report: the list must show and edit the
// points of the report now open, never those of the one before.
TEST_F(PointListTest, ListFollowsTheReportNowOpen) {
    OpenReport(PointsReport(R"(<mp hoehe="1"/>)"));
    ASSERT_EQ(points().rowCount(), 1);
    OpenReport(PointsReport(R"(<mp hoehe="7"/><mp hoehe="8"/>)"));
    ASSERT_EQ(points().rowCount(), 2);
    EXPECT_EQ(points().CellText(0, 2), QStringLiteral("7"));

    // The edit must land in the second point of the new document, which the first report did not
    // have.
    Open(points(), 1, 1);
    Type(QStringLiteral("neu"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(GetAttrText(SelectNodes(data_.node(), "//mp")[1], "art_text"), "neu");
}

TEST_F(PointListTest, TabFollowsTheSelectedStationsKind) {
    OpenReport(kTwoStations);
    lists().ShowLowerList(Liste::Tageswerte);
    stations().SelectCell(1, 0, true); // 1230: no measuring points
    EXPECT_EQ(KindTabs(),
              (QStringList{QStringLiteral("Monatswerte"), QStringLiteral("Tageswerte")}));
    // Compared by kind, not by index, because a tab inserted in front shifts the indexes of those
    // behind it.
    EXPECT_EQ(lists().TabKind(lists().kindTabs()->currentIndex()), Liste::Tageswerte);

    stations().SelectCell(0, 0, true); // 4110: the tab comes first, the selection stays
    EXPECT_EQ(KindTabs().front(), QStringLiteral("Messpunkte"));
    EXPECT_EQ(lists().TabKind(lists().kindTabs()->currentIndex()), Liste::Tageswerte);

    // Tageswerte was selected before this, but losing the tab does not lead back to it.
    lists().ShowLowerList(Liste::Messpunkte);
    stations().SelectCell(1, 0, true); // the selected tab goes: the monthly values are shown
    EXPECT_EQ(lists().TabKind(lists().kindTabs()->currentIndex()), Liste::Monatswerte);
}

} // namespace
} // namespace tavir
