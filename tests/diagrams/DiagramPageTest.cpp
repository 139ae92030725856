// What a diagram page holds before any script runs: check boxes, chart rows, the sentence for
// stations that are not wells, the daily rows left out for their dates.

#include "DiagramPages.h"

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <memory>

namespace tavir {
namespace {

// Lets unique_ptr release the tree with libxml2's own function, as a plain delete would not free
// its nodes.
struct HtmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Turns a rendered page into a tree that tests can query by XPath, so they depend on structure and
// text rather than on the exact markup.
class ParsedPage {
public:
    explicit ParsedPage(const std::string& html)
        : doc_(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET)) {}

    // The string values of the nodes an XPath expression selects.
    std::vector<std::string> Select(const char* expression) const {
        std::vector<std::string> values;
        const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
            xmlXPathNewContext(doc_.get()), xmlXPathFreeContext);
        // Declared after the context and therefore freed before it. The nodes it lists belong to
        // doc_, so only their text leaves the method.
        const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context.get()),
            xmlXPathFreeObject);
        // An expression that fails or selects no nodes ends as an empty list, which tests can
        // compare directly.
        if (result && result->nodesetval) {
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                // The returned text is a copy owned by the caller, so it is freed once the string
                // has taken it over.
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                xmlFree(text);
            }
        }
        return values;
    }

private:
    std::unique_ptr<xmlDoc, HtmlDocFree> doc_;
};

using Strings = std::vector<std::string>;

TEST(DiagramPage, ChecksAndChartsOnlyForQuantitiesWithValues) {
    struct Case {
        const char* report;
        Strings boxes;
        Strings charts;
    };
    const Case cases[] = {
        {"Diagramm - Monatswerte",
         {"tr_mg_Entn", "tr_mph", "tr_mg_WiR", "tr_mg_Wabg"},
         {"mschart_mg_Entn", "mschart_mph", "mschart_mg_WiR", "mschart_mg_Wabg"}},
        {"Diagramm - Tageswerte", {"tr_mg_Entn"}, {"mschart_mg_Entn"}},
    };
    for (const auto& c : cases) {
        const ParsedPage page(RenderDiagram(c.report, 3));
        EXPECT_EQ(page.Select("//input[@type='checkbox' and @checked]/@value"), c.boxes)
            << c.report;
        EXPECT_EQ(page.Select("//canvas/@id"), c.charts) << c.report;
        // Every quantity of a well has its row, in reference order, whether it has values or not.
        EXPECT_EQ(page.Select("//tr[starts-with(@id, 'tr_')]/@id"),
                  (Strings{"tr_mg_Entn", "tr_mph", "tr_mg_WiR", "tr_mg_Wabg", "tr_mg_WabgQF"}))
            << c.report;
    }
    const ParsedPage monthly(RenderDiagram("Diagramm - Monatswerte", 3));
    EXPECT_EQ(monthly.Select("//p[label]")[0],
              "Entnahme\u00a0(m³)\u00a0Messpunkthöhe\u00a0(NN+m)\u00a0Wasserstand\u00a0in\u00a0Ruhe"
              "\u00a0(NN+m)\u00a0Wasserstand\u00a0abgesenkt\u00a0(NN+m)\u00a0");
}

// Charts the user hid on screen are printed as chosen: their boxes unticked, their rows hidden.
TEST(DiagramPage, HiddenChartsStayHidden) {
    const ParsedPage page(RenderPage(DiagramData(), "Diagramm - Monatswerte", 3, 0, "mph mg_Wabg"));
    EXPECT_EQ(page.Select("//input[@type='checkbox' and @checked]/@value"),
              (Strings{"tr_mg_Entn", "tr_mg_WiR"}));
    EXPECT_EQ(page.Select("//input[@type='checkbox']/@value"),
              (Strings{"tr_mg_Entn", "tr_mph", "tr_mg_WiR", "tr_mg_Wabg"}));
    EXPECT_EQ(page.Select("//tr[contains(@style, 'display: none')]/@id"),
              (Strings{"tr_mph", "tr_mg_Wabg"}));
}

// A daily row on a day the year does not have is left out of the charts, not moved to another
// day, and the page names it as the check does.
TEST(DiagramPage, DailyRowsWithoutADateAreNamed) {
    struct Case {
        const char* year;
        Strings notDrawn;
    };
    const Case cases[] = {
        {"2023", {"29.2.", "31.2.", "0.3.", "x.3.", "1.13."}},
        {"2024", {"31.2.", "0.3.", "x.3.", "1.13."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        XmlDocument data;
        ASSERT_TRUE(LoadXmlBytes(
            data, std::string(R"(<quantitative_messdaten><kopf beobachtungsjahr=")") + c.year +
                      R"("><messstelle ID="3" kennzahl="4110793400001"><tageswerte>
<mw m="2" t="28" mg_Entn="1"/><mw m="2" t="29" mg_Entn="2"/><mw m="2" t="31" mg_Entn="3"/>
<mw m="3" t="0" mg_Entn="4"/><mw m="3" t="x" mg_Entn="5"/><mw m="13" t="1" mg_Entn="6"/>
<mw m=" 3 " t="1" mg_Entn="7"/></tageswerte></messstelle></kopf></quantitative_messdaten>)"));
        const ParsedPage page(RenderPage(data, "Diagramm - Tageswerte", 3));
        std::string said = "Nicht gezeichnet, da das Datum ungültig ist: die Tageswerte vom ";
        for (std::size_t i = 0; i < c.notDrawn.size(); ++i) {
            said += (i > 0 ? ", " : "") + c.notDrawn[i];
        }
        EXPECT_EQ(page.Select("//p[starts-with(., 'Nicht gezeichnet')]"), Strings{said});
        // The script is handed only the rows it draws.
        const std::string script = page.Select("//script[contains(., 'tageswerte(')]").at(0);
        EXPECT_NE(script.find(R"("m": 3, "t": 1,)"), std::string::npos) << script;
        EXPECT_EQ(script.find(R"("t": 31,)"), std::string::npos) << script;
        EXPECT_EQ(script.find(R"("m": 13,)"), std::string::npos) << script;
    }
    const ParsedPage valid(RenderDiagram("Diagramm - Monatswerte", 3));
    EXPECT_TRUE(valid.Select("//p[starts-with(., 'Nicht gezeichnet')]").empty());
}

TEST(DiagramPage, LevelComparisonIsForWellsOnly) {
    const ParsedPage spring(RenderDiagram("Diagramm - Monatswerte (Wasserstandvergleich)", 20));
    EXPECT_EQ(
        spring.Select("//body/*"),
        Strings{"Dieser Report wird ausschließlich für Messstellen 4110 (Brunnen) angeboten."});
    EXPECT_TRUE(spring.Select("//canvas | //script | //table").empty());

    const ParsedPage well(RenderDiagram("Diagramm - Monatswerte (Wasserstandvergleich)", 3));
    EXPECT_EQ(well.Select("//canvas/@id"), Strings{"mschart_Wasserstandvergleich"});
}

} // namespace
} // namespace tavir
