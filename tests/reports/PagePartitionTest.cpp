// A marked page cut into parts of whole stations: every part a page of its own with the head,
// the heading only in the first, each station once and in order, and parts no larger than asked
// unless a single station is.

#include "reports/PagePartition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

constexpr const char* kMark = "<!--tavir-teil-->";

// A page as the stylesheets mark it: head, heading, the stations, end.
std::string MarkedPage(const std::vector<std::string>& stations) {
    std::string page = std::string("<html><head>H</head><body>") + kMark + "[Kopf]";
    for (const std::string& station : stations) {
        page += kMark + station;
    }
    return page + kMark + "</body></html>";
}

std::vector<std::string> Parts(const PagePartition& partition) {
    std::vector<std::string> parts;
    for (int part = 0; part < partition.Count(); ++part) {
        parts.push_back(partition.Part(part));
    }
    return parts;
}

TEST(PagePartition, CutsBetweenWholeStations) {
    const std::string page = MarkedPage({"[A.....]", "[B.....]", "[C]", "[D.....]"});
    const std::string head = "<html><head>H</head><body>";
    const std::string end = "</body></html>";
    struct Case {
        const char* what;
        std::size_t partBytes;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"all in one", page.size(), {head + "[Kopf][A.....][B.....][C][D.....]" + end}},
        {"a station each",
         1,
         {head + "[Kopf][A.....]" + end, head + "[B.....]" + end, head + "[C]" + end,
          head + "[D.....]" + end}},
        // The first part carries the heading too; B and C together just fit.
        {"as they fit",
         head.size() + end.size() + 16,
         {head + "[Kopf][A.....]" + end, head + "[B.....][C]" + end, head + "[D.....]" + end}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Parts(PagePartition(page, test.partBytes)), test.parts);
    }
}

// A page without marks, or marks without a station (a diagram), prints as it is.
TEST(PagePartition, PageWithoutStationsIsOnePart) {
    const std::string marked = std::string("<html><body>") + kMark + "[Kopf]" + kMark + "</body>";
    for (const std::string& page : {std::string("<html><body>[Kopf]</body></html>"), marked}) {
        EXPECT_EQ(Parts(PagePartition(page, 1)), std::vector<std::string>{page});
    }
}

} // namespace
} // namespace tavir
