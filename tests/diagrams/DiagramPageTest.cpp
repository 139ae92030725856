// What a diagram page holds before any script runs: check boxes, chart rows, the sentence for
// stations that are not wells.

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

// The rendered page must already agree with itself: ticked boxes and canvases name the same
// quantities in the same order. For station 3 the monthly page has four of the five quantities,
// the daily page only mg_Entn.
TEST(DiagramPage, ChecksAndChartsOnlyForQuantitiesWithValues) {
    struct Case {
        const char* stylesheet;
        Strings boxes;
        Strings charts;
    };
    const Case cases[] = {
        {"DiagrammMonatswerte.xsl",
         {"tr_mg_Entn", "tr_mph", "tr_mg_WiR", "tr_mg_Wabg"},
         {"mschart_mg_Entn", "mschart_mph", "mschart_mg_WiR", "mschart_mg_Wabg"}},
        {"DiagrammTageswerte.xsl", {"tr_mg_Entn"}, {"mschart_mg_Entn"}},
    };
    for (const auto& c : cases) {
        const ParsedPage page(RenderDiagram(c.stylesheet, 3));
        EXPECT_EQ(page.Select("//input[@type='checkbox' and @checked]/@value"), c.boxes)
            << c.stylesheet;
        EXPECT_EQ(page.Select("//canvas/@id"), c.charts) << c.stylesheet;
        // Every quantity of a well has its row, in reference order, whether it has values or not.
        EXPECT_EQ(page.Select("//tr[starts-with(@id, 'tr_')]/@id"),
                  (Strings{"tr_mg_Entn", "tr_mph", "tr_mg_WiR", "tr_mg_Wabg", "tr_mg_WabgQF"}))
            << c.stylesheet;
    }
    const ParsedPage monthly(RenderDiagram("DiagrammMonatswerte.xsl", 3));
    // The string value of the paragraph joins the labels of its check boxes; the inputs add no
    // text. The blanks are no-break spaces, so ordinary ones would not match.
    EXPECT_EQ(monthly.Select("//p[input]")[0],
              "Entnahme\u00a0(m³)\u00a0Messpunkthöhe\u00a0(NN+m)\u00a0Wasserstand\u00a0in\u00a0Ruhe"
              "\u00a0(NN+m)\u00a0Wasserstand\u00a0abgesenkt\u00a0(NN+m)\u00a0");
}

TEST(DiagramPage, LevelComparisonIsForWellsOnly) {
    const ParsedPage spring(RenderDiagram("DiagrammWasserstandvergleich.xsl", 20));
    // Selecting every child of the body proves that the sentence is all there is: any further
    // element would add a second string.
    EXPECT_EQ(
        spring.Select("//body/*"),
        Strings{"Dieser Report wird ausschließlich für Messstellen 4110 (Brunnen) angeboten."});
    // Searches the whole document, head included, so a page without a chart carries no scripts
    // either.
    EXPECT_TRUE(spring.Select("//canvas | //script | //table").empty());

    const ParsedPage well(RenderDiagram("DiagrammWasserstandvergleich.xsl", 3));
    EXPECT_EQ(well.Select("//canvas/@id"), Strings{"mschart_Wasserstandvergleich"});
}

} // namespace
} // namespace tavir
