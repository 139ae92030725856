// A marked page cut into parts: every part a page of its own with the head, the heading only in
// the first, each station and row once and in order; a part that begins at a row opens its table
// with the table's head again; parts end before a station, after about the bytes asked for.

#include "reports/PagePartition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

constexpr const char* kMark = "<!--tavir-teil-->";
const std::string kHead = "<html><head>H</head><body>";
const std::string kEnd = "</body></html>";

// A page as the stylesheets mark it: head, heading, the stations, end.
std::string MarkedPage(const std::vector<std::string>& stations) {
    std::string page = kHead + kMark + "[Kopf]";
    for (const std::string& station : stations) {
        page += kMark + station;
    }
    return page + kMark + kEnd;
}

// A station's block and its table of rows.
std::string Station(const std::string& name, int rows) {
    std::string station = "<div class=\"Block\">" + name +
                          "</div><table><thead><tr><th>Datum</th></tr></thead><tbody>";
    for (int row = 1; row <= rows; ++row) {
        station += "<tr><td>" + name + std::to_string(row) + "</td></tr>";
    }
    return station + "</tbody></table>";
}

// The parts of the page from unit 0 on, each as long as PartEnd says.
std::vector<std::string> Parts(const PagePartition& partition, std::size_t partBytes) {
    std::vector<std::string> parts;
    for (int first = 0; first < partition.UnitCount();) {
        const int end = partition.PartEnd(first, partBytes);
        parts.push_back(partition.Part(first, end, end));
        first = end;
    }
    return parts;
}

TEST(PagePartition, CutsBeforeStations) {
    const std::string page = MarkedPage({"[A.....]", "[B.....]", "[C]", "[D.....]"});
    struct Case {
        const char* what;
        std::size_t partBytes;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"all in one", page.size(), {kHead + "[Kopf][A.....][B.....][C][D.....]" + kEnd}},
        {"a station each",
         1,
         {kHead + "[Kopf][A.....]" + kEnd, kHead + "[B.....]" + kEnd, kHead + "[C]" + kEnd,
          kHead + "[D.....]" + kEnd}},
        // The first part carries the heading too; B and C together just fit.
        {"as they fit",
         kHead.size() + kEnd.size() + 16,
         {kHead + "[Kopf][A.....]" + kEnd, kHead + "[B.....][C]" + kEnd,
          kHead + "[D.....]" + kEnd}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const PagePartition partition(page);
        EXPECT_EQ(partition.UnitCount(), 4);
        EXPECT_EQ(Parts(partition, test.partBytes), test.parts);
    }
}

// Where the page before ended inside a table, the next part opens the table again with its
// head and goes on with that row; every unit from the one asked for on carries its link, at
// the start of its block or in its row's first cell.
TEST(PagePartition, PartBeginsAtARowWithTheTablesHead) {
    const PagePartition partition(MarkedPage({Station("A", 3), Station("B", 2)}));
    // A, A1..A3, B, B1, B2.
    ASSERT_EQ(partition.UnitCount(), 7);
    EXPECT_EQ(partition.PartEnd(2, 1), 4);
    const std::string table = "<table><thead><tr><th>Datum</th></tr></thead><tbody>";
    EXPECT_EQ(partition.Part(2, 4, 3),
              kHead + table + "<tr><td>A2</td></tr><tr><td><a class=\"Teil\" href=\"" +
                  PartLinkTarget(3) + "\"></a>A3</td></tr></tbody></table>" + kEnd);
    EXPECT_EQ(partition.Part(3, 7, 4),
              kHead + table + "<tr><td>A3</td></tr></tbody></table><div class=\"Block\">" +
                  "<a class=\"Teil\" href=\"" + PartLinkTarget(4) + "\"></a>B</div>" + table +
                  "<tr><td><a class=\"Teil\" href=\"" + PartLinkTarget(5) +
                  "\"></a>B1</td></tr><tr><td><a class=\"Teil\" href=\"" + PartLinkTarget(6) +
                  "\"></a>B2</td></tr></tbody></table>" + kEnd);
    // A table's first row stays on the page of its station's block.
    const bool mayBegin[] = {true, false, true, true, true, false, true};
    for (int unit = 0; unit < partition.UnitCount(); ++unit) {
        EXPECT_EQ(partition.MayBegin(unit), mayBegin[unit]) << "unit " << unit;
    }
}

// The page of stations that go on a page before it: no part has the heading, and each unit
// tells its station.
TEST(PagePartition, PageGoingOnHasNoHeadingAndKnowsItsStations) {
    const PagePartition partition(MarkedPage({Station("A", 2), Station("B", 1)}), false);
    EXPECT_EQ(Parts(partition, 1)[0], kHead + Station("A", 2) + kEnd);
    // A, A1, A2, B, B1.
    const int stations[] = {0, 0, 0, 1, 1};
    for (int unit = 0; unit < partition.UnitCount(); ++unit) {
        EXPECT_EQ(partition.StationOf(unit), stations[unit]) << "unit " << unit;
    }
    EXPECT_EQ(partition.StationUnit(1), 3);
}

TEST(PagePartition, LinkTargetsNameTheirUnit) {
    EXPECT_EQ(PartLinkUnit(PartLinkTarget(0)), 0);
    EXPECT_EQ(PartLinkUnit(PartLinkTarget(73000)), 73000);
    for (const char* other : {"", "tavir-teil:", "tavir-teil:3x", "https://teil/3", "teil:3"}) {
        EXPECT_EQ(PartLinkUnit(other), -1) << other;
    }
}

// A page without marks, or marks without a station (a diagram), prints as it is.
TEST(PagePartition, PageWithoutStationsIsOnePart) {
    const std::string marked = std::string("<html><body>") + kMark + "[Kopf]" + kMark + "</body>";
    for (const std::string& page : {std::string("<html><body>[Kopf]</body></html>"), marked}) {
        const PagePartition partition(page);
        EXPECT_EQ(partition.UnitCount(), 1);
        EXPECT_EQ(Parts(partition, 1), std::vector<std::string>{page});
    }
}

} // namespace
} // namespace tavir
