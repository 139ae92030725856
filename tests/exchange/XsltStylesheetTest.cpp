/*
 * Runs small stylesheets held in strings through XsltStylesheet and compares the resulting bytes
 * or the XmlError. Stylesheet wraps each body in a common frame, Get compiles it under a name, and
 * TransformToBytes applies it to one shared input document. One test passes parameters that look
 * like XPath, the other provokes faults while compiling and while running.
 */
#include "document/XsltStylesheet.h"
#include "../document/ShippedReference.h"
#include "ExchangeFixture.h"
#include "document/XmlError.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// Text output adds no XML declaration, so results can be compared directly. The version can be set
// because the case that writes a file uses xsl:document, an element of XSLT 1.1.
std::string Stylesheet(const std::string& body, const char* version = "1.0") {
    return std::string(R"~(<xsl:stylesheet version=")~") + version +
           R"~(" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)~"
           R"~(<xsl:output method="text" encoding="UTF-8"/>)~" +
           body + "</xsl:stylesheet>";
}

// Built on the first call and never deleted, so the reference stays valid until the program ends.
// The lambda uses EXPECT_TRUE because ASSERT macros need a function returning void.
const XmlDocument& SmallInput() {
    static const XmlDocument* input = [] {
        auto* document = new XmlDocument;
        std::string message;
        EXPECT_TRUE(LoadXmlResource(*document, "<a><b/></a>", 1, message)) << message;
        return document;
    }();
    return *input;
}

TEST(XsltStylesheetTest, ParameterTextStaysText) {
    const XsltStylesheet& echo = XsltStylesheet::Get(
        "echo",
        Stylesheet(R"~(<xsl:param name="p_Text"/><xsl:param name="p_Knoten" select="/.."/>)~"
                   R"~(<xsl:template match="/"><xsl:value-of select="$p_Text"/>|)~"
                   R"~(<xsl:value-of select="name($p_Knoten)"/></xsl:template>)~"));
    const std::string texts[] = {
        "'); document('/etc/passwd') | concat('",
        R"~(" or "1"="1)~",
        "x' and \"y",
        "$p_Text",
        "count(//*)",
        "<b>&amp;</b>",
        "Müller & Söhne, 12,5 m³",
        "",
    };
    for (const auto& text : texts) {
        const XsltParameter parameters[] = {{"p_Text", std::string_view(text)},
                                            {"p_Knoten", ShippedReference().Root()}};
        EXPECT_EQ(echo.TransformToBytes(SmallInput(), parameters), text + "|InitDaten");
    }
}

struct Faulty {
    const char* what;
    std::string stylesheet;
    // When true, Get itself must throw; otherwise the fault may wait until the transformation.
    bool failsToCompile;
    const char* reported = ""; // part of the message
};

TEST(XsltStylesheetTest, FaultsBecomeXmlErrorAndTouchNoFile) {
    ScratchFolder scratch;
    const fs::path written = scratch / "geschrieben.txt";
    const std::string template_ = R"~(<xsl:template match="/">)~";
    const Faulty cases[] = {
        {"not XML", "<xsl:stylesheet", true},
        {"not a stylesheet", "<html/>", true},
        {"broken XPath", Stylesheet(template_ + R"~(<xsl:value-of select="1 +"/></xsl:template>)~"),
         true},
        {"include of a file", Stylesheet(R"~(<xsl:include href="/etc/hostname"/>)~"), true},
        {"undeclared variable",
         Stylesheet(template_ + R"~(<xsl:value-of select="$nichtda"/></xsl:template>)~"), false,
         "nichtda"},
        {"terminating message",
         Stylesheet(template_ + R"~(<xsl:message terminate="yes">Abbruch</xsl:message>)~"
                                "</xsl:template>"),
         false, "Abbruch"},
        {"reading a file",
         Stylesheet(template_ + R"~(<xsl:copy-of select="document('/etc/hostname')"/>)~"
                                "</xsl:template>"),
         false},
        {"writing a file",
         Stylesheet(template_ + R"~(<xsl:document href=")~" + written.string() +
                        R"~(" method="text">geheim</xsl:document></xsl:template>)~",
                    "1.1"),
         false},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.what);
        // Stays unset when nothing is thrown, which keeps a missing exception apart from one with
        // an empty message.
        std::optional<std::string> message;
        try {
            const XsltStylesheet& stylesheet = XsltStylesheet::Get(fault.what, fault.stylesheet);
            EXPECT_FALSE(fault.failsToCompile);
            stylesheet.TransformToBytes(SmallInput());
        } catch (const XmlError& error) {
            message = error.what();
        }
        ASSERT_TRUE(message.has_value());
        EXPECT_FALSE(message->empty());
        EXPECT_NE(message->find(fault.reported), std::string::npos) << *message;
        // Checked after each case, though only the last stylesheet names this path.
        EXPECT_FALSE(fs::exists(written));
    }
}

} // namespace
} // namespace tavir
