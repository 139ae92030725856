// Includes and imports of the program's own stylesheets come from embedded texts only.

#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XsltStylesheet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tavir {
namespace {

// Wraps body into a complete stylesheet that writes UTF-8 text, so a result can be compared byte
// for byte without an XML declaration in front. The output element comes after body because XSLT
// 1.0 wants xsl:import ahead of the other top-level elements, and the import case puts one at the
// start of body.
std::string Stylesheet(const std::string& body) {
    return R"~(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)~" +
           body + R"~(<xsl:output method="text" encoding="UTF-8"/></xsl:stylesheet>)~";
}

// Teil.xsl itself includes Gruss.xsl, so a stylesheet that names Teil.xsl needs a second, nested
// lookup. The transparent std::less<> lets Resolve search with a string_view.
const std::map<std::string, std::string, std::less<>> kEmbedded = {
    {"Teil.xsl", Stylesheet(R"~(<xsl:include href="Gruss.xsl"/>)~"
                            R"~(<xsl:template name="teil">Teil <xsl:call-template name="gruss"/>)~"
                            "</xsl:template>")},
    {"Gruss.xsl", Stylesheet(R"~(<xsl:template name="gruss">Grüße</xsl:template>)~")},
};

// Compares the href as a whole, with no path handling: "../Teil.xsl" does not match "Teil.xsl".
// The view points into kEmbedded, which outlives the tests.
std::string_view Resolve(std::string_view href) {
    const auto found = kEmbedded.find(href);
    return found == kEmbedded.end() ? std::string_view() : std::string_view(found->second);
}

// Parsed on the first call and kept until the program ends, so the returned reference stays valid
// across tests.
const XmlDocument& SmallInput() {
    static const XmlDocument* input = [] {
        auto* document = new XmlDocument;
        std::string message;
        EXPECT_TRUE(LoadXmlResource(*document, "<a/>", 1, message)) << message;
        return document;
    }();
    return *input;
}

TEST(XsltIncludeTest, IncludeAndImportResolveFromEmbeddedTexts) {
    for (const std::string element : {"include", "import"}) {
        SCOPED_TRACE(element);
        const XsltStylesheet& stylesheet = XsltStylesheet::Get(
            "mit-" + element,
            Stylesheet(
                "<xsl:" + element +
                R"~( href="Teil.xsl"/>)~"
                R"~(<xsl:template match="/"><xsl:call-template name="teil"/></xsl:template>)~"),
            Resolve);
        // Template "teil" writes "Teil " and then calls "gruss" from the nested include, which
        // adds "Grüße".
        EXPECT_EQ(stylesheet.TransformToBytes(SmallInput()), "Teil Grüße");
    }
}

TEST(XsltIncludeTest, HrefsOutsideTheEmbeddedTextsFail) {
    const char* hrefs[] = {"Unbekannt.xsl",
                           "file:///etc/passwd",
                           "/etc/passwd",
                           "../Teil.xsl",
                           "./Teil.xsl/../../../etc/passwd",
                           "http://localhost/Teil.xsl"};
    for (const char* href : hrefs) {
        SCOPED_TRACE(href);
        const std::string text = Stylesheet(std::string(R"~(<xsl:include href=")~") + href +
                                            R"~("/><xsl:template match="/"/>)~");
        EXPECT_THROW(XsltStylesheet::Get(std::string("fremd ") + href, text, Resolve), XmlError);
    }
    // Without a resolver not even an embedded name is reached.
    EXPECT_THROW(
        XsltStylesheet::Get("ohne Auflöser", Stylesheet(R"~(<xsl:include href="Teil.xsl"/>)~")),
        XmlError);
}

TEST(XsltIncludeTest, RunsStillReadNothing) {
    // document() with an embedded name reads neither the file system nor the embedded texts.
    const XsltStylesheet& stylesheet = XsltStylesheet::Get(
        "document()",
        Stylesheet(R"~(<xsl:include href="Gruss.xsl"/><xsl:template match="/">)~"
                   R"~(<xsl:value-of select="count(document('Gruss.xsl'))"/></xsl:template>)~"),
        Resolve);
    // The stylesheet is fetched outside this check, so its include has to resolve; the exception
    // must come from the run.
    EXPECT_THROW(stylesheet.TransformToBytes(SmallInput()), XmlError);
}

} // namespace
} // namespace tavir
