// A report held station by station for printing in parts: taken apart while it is parsed or
// after, any span of its stations comes back as the report had them, the others as their
// elements with their attributes.

#include "reports/StationStore.h"

#include "document/XmlParse.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <utility>

namespace tavir {
namespace {

const std::string kReport =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<quantitative_messdaten AppVersion="1.0.0"><kopf beobachtungsjahr="2023" objektname="Nord">)"
    R"(<messstelle ID="1" name="Brunnen &amp; Quelle"><tageswerte><mw m="1" t="1" mg_Entn="4,5"/>)"
    R"(</tageswerte></messstelle><messstelle ID="2" name="Süd"><jahreswerte><mw mg_Entn="7"/>)"
    R"(</jahreswerte></messstelle><messstelle ID="3"/></kopf></quantitative_messdaten>)";

// The report with the stations from..to whole, the others reduced to their start tags.
std::string Expected(int from, int to) {
    const std::string stations[] = {
        R"(<messstelle ID="1" name="Brunnen &amp; Quelle"><tageswerte><mw m="1" t="1" mg_Entn="4,5"/></tageswerte></messstelle>)",
        R"(<messstelle ID="2" name="Süd"><jahreswerte><mw mg_Entn="7"/></jahreswerte></messstelle>)",
        R"(<messstelle ID="3"/>)"};
    const std::string shells[] = {R"(<messstelle ID="1" name="Brunnen &amp; Quelle"/>)",
                                  R"(<messstelle ID="2" name="Süd"/>)", R"(<messstelle ID="3"/>)"};
    std::string text =
        R"(<quantitative_messdaten AppVersion="1.0.0"><kopf beobachtungsjahr="2023" objektname="Nord">)";
    for (int index = 0; index < 3; ++index) {
        text += index >= from && index < to ? stations[index] : shells[index];
    }
    return text + "</kopf></quantitative_messdaten>";
}

std::string RootText(const XmlDocPtr& report) {
    const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> text(xmlBufferCreate(),
                                                                    xmlBufferFree);
    xmlNodeDump(text.get(), report.get(), xmlDocGetRootElement(report.get()), 0, 0);
    return reinterpret_cast<const char*>(xmlBufferContent(text.get()));
}

TEST(StationStore, GivesBackAnySpanOfStationsAsTheReportHadThem) {
    for (const bool whileParsed : {true, false}) {
        SCOPED_TRACE(whileParsed ? "taken while parsed" : "taken after");
        StationStore store;
        XmlDocPtr parsed;
        const ParsedGrandchild take = [&](xmlNode* element) { store.Take(element); };
        ASSERT_EQ(ParseXmlBytes(kReport, parsed, nullptr, whileParsed ? take : nullptr),
                  ParseRefusal::None);
        EXPECT_EQ(store.StationCount(), whileParsed ? 3 : 0);
        XmlDocument data;
        data.Replace(std::move(parsed));
        store.Hold(data);
        ASSERT_EQ(store.StationCount(), 3);
        for (const auto& [from, to] : {std::pair{0, 3}, {1, 2}, {2, 3}, {0, 0}}) {
            EXPECT_EQ(RootText(store.Report(from, to)), Expected(from, to)) << from << ".." << to;
        }
    }
}

} // namespace
} // namespace tavir
