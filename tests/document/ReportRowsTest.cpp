/*
 * Checks when rows of the report's lists come into being, when they vanish and how they are
 * collected. Emptying a value removes its row only if nothing else worth keeping is left in it,
 * which a table of small stations tries out case by case. Creating a row puts it into the
 * container of its list, and collecting the rows of a list reads across several containers of the
 * same kind. Each test loads its stations into a fresh report through one helper.
 */
#include "document/Report.h"

#include "document/ReportRows.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

Report& Loaded(Report& report, const std::string& stations) {
    std::string message;
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A
    // failed load is reported, and the caller goes on.
    EXPECT_TRUE(LoadXmlResource(report.Document(),
                                "<quantitative_messdaten><kopf>" + stations +
                                    "</kopf></quantitative_messdaten>",
                                0, message))
        << message;
    return report;
}

// Which content keeps a row whose value the user empties: the row is the element with ID 9.
struct EmptiedRow {
    const char* what;
    const char* stations;
    // The attribute that is emptied; the element with ID 9 carries it in each case.
    const char* key;
    bool kept;
};

// The cases come in contrasts. Empty attributes and containers do not keep a row, nor does a
// monthly row that has only its month. A name, a point, an unknown attribute or plain text does.
// The month alone does not keep a daily row, but in max_tageswerte it is a value itself and does.
const EmptiedRow kEmptiedRows[] = {
    {"station with nothing else", R"(<messstelle ID="9" kennzahl="4110793400001"/>)", "kennzahl",
     false},
    {"station with a name", R"(<messstelle ID="9" kennzahl="4110793400001" name="B"/>)", "kennzahl",
     true},
    {"station with a point",
     R"(<messstelle ID="9" kennzahl="4110793400001"><messpunkte><mp ID="2" art="0k012"/>
        </messpunkte></messstelle>)",
     "kennzahl", true},
    {"station with empty containers only",
     R"(<messstelle ID="9" kennzahl="4110793400001"><jahreswerte/><max_tageswerte/>
        <monatswerte><mw ID="3" m="4"/></monatswerte></messstelle>)",
     "kennzahl", false},
    {"month with its last value",
     R"(<messstelle ID="1"><monatswerte><mw ID="9" m="3" mg_QS="7" mg_WT=""/></monatswerte>
        </messstelle>)",
     "mg_QS", false},
    {"month with an attribute the list does not show",
     R"(<messstelle ID="1"><monatswerte><mw ID="9" m="3" mg_QS="7" herkunft="Alt"/>
        </monatswerte></messstelle>)",
     "mg_QS", true},
    {"day with its day",
     R"(<messstelle ID="1"><tageswerte><mw ID="9" m="3" t="5" mg_Entn="1"/></tageswerte>
        </messstelle>)",
     "mg_Entn", true},
    {"day without anything but its month",
     R"(<messstelle ID="1"><tageswerte><mw ID="9" m="3" t="5"/></tageswerte></messstelle>)", "t",
     false},
    {"point with a kind text",
     R"(<messstelle ID="1"><messpunkte><mp ID="9" art="0k012" art_text="Peilrohr"/>
        </messpunkte></messstelle>)",
     "art", true},
    {"maximum whose month is a value",
     R"(<messstelle ID="1"><max_tageswerte><mw ID="9" mg_Entn="5" m="3"/></max_tageswerte>
        </messstelle>)",
     "mg_Entn", true},
    {"row with text inside", R"(<messstelle ID="9" kennzahl="1">Notiz</messstelle>)", "kennzahl",
     true},
};

TEST(ReportRowsTest, AnEmptiedRowStaysWhileItHoldsAnythingElse) {
    for (const EmptiedRow& row : kEmptiedRows) {
        Report report;
        XmlDocument& data = Loaded(report, row.stations).Document();
        // The row is found by its ID, whatever kind of element it is, so one loop serves stations,
        // points, months and days.
        xmlNode* element = SelectSingleNode(data.node(), "//*[@ID='9']");
        ASSERT_NE(element, nullptr) << row.what;
        const xmlNode* stored = Report::StoreRowValue(element, row.key, "");
        // Searched for afresh, because element may have been removed by the call above and must
        // not be used any more.
        const xmlNode* after = SelectSingleNode(data.node(), "//*[@ID='9']");
        EXPECT_EQ(after != nullptr, row.kept) << row.what;
        // StoreRowValue has to return the row if it stays and null if it goes, so the result must
        // equal what the search finds.
        EXPECT_EQ(stored, after) << row.what;
        // For a removed row after is null, and HasAttr is expected to answer false for that too.
        EXPECT_FALSE(HasAttr(after, row.key)) << row.what;
    }
}

TEST(ReportRowsTest, AFirstValueMakesItsRowWhereTheListShowsIt) {
    Report report;
    XmlDocument& data = Loaded(report, R"(<messstelle ID="1"><monatswerte ID="2"/>
        <monatswerte ID="3"/></messstelle>)")
                            .Document();
    // Makes the ID of the next new element predictable and keeps it clear of 1 to 3, which the
    // text uses.
    data.SetNextId(10);
    xmlNode* station = SelectSingleNode(data.node(), "//messstelle");
    const xmlNode* month = report.CreateRow(Liste::Monatswerte, station, 4);
    EXPECT_EQ(GetAttrText(month, "ID"), "10");
    EXPECT_EQ(GetAttrText(month, "m"), "4");
    // Of two containers of the same kind the first one takes the new row.
    EXPECT_EQ(GetAttrText(month->parent, "ID"), "2");
    const xmlNode* point = report.CreateRow(Liste::Messpunkte, station);
    // The station had no container for points, so creating the row has to create its container as
    // well.
    EXPECT_EQ(ElementName(point->parent), "messpunkte");
    // No month was given for the point, so no attribute for it may appear.
    EXPECT_FALSE(HasAttr(point, "m"));
    // A station belongs to no other station, so none is passed; the new one goes to the end of
    // kopf.
    xmlNode* second = report.CreateRow(Liste::Messstellen);
    EXPECT_EQ(ChildElements(Kopf(data)).back(), second);
    // Counts over both month containers: the one month created above, and nothing from the point
    // or the second station.
    EXPECT_EQ(StationRows(station, Liste::Monatswerte).size(), 1u);
}

TEST(ReportRowsTest, AStationsRowsOfAListComeFromEveryContainer) {
    Report report;
    XmlDocument& data = Loaded(report, R"(<messstelle><monatswerte><mw m="1"/></monatswerte>
        <tageswerte><mw m="1" t="2"/></tageswerte><monatswerte><mw m="2"/><x/></monatswerte>
        </messstelle>)")
                            .Document();
    const auto months =
        StationRows(SelectSingleNode(data.node(), "//messstelle"), Liste::Monatswerte);
    // The daily row and the foreign element x are left out although both stand among the months;
    // the two months keep the order of the document.
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(GetAttrText(months[1], "m"), "2");
}

} // namespace
} // namespace tavir
