// The functions the report pages call for sums and maxima of stored texts.

#include "reports/ReportFunctions.h"
#include "document/XmlFile.h"
#include "document/XsltStylesheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

struct Case {
    std::vector<std::string> texts;
    const char* sum;     // tq:summe, written with format-number
    const char* maximum; // the position (1-based) of the node tq:maximum returns, "" for none
    const char* first;   // tq:wert of the first text, written with format-number
};

// A quantity as the reference data defines it, with its range and precision.
constexpr const char* kGroesse =
    R"(<Z Attr="a"><WB Min="-1000" Max="999999999.99" Precision="2"/></Z>)";

std::string Input(const std::vector<std::string>& texts) {
    std::string input = std::string("<r>") + kGroesse;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        input += "<v n=\"" + std::to_string(index + 1) + "\">" + texts[index] + "</v>";
    }
    return input + "</r>";
}

// Sum and maximum take exactly the values the check takes, at the numbers it stores them as.
TEST(ReportFunctionsTest, SumAndMaximumReadValuesAsTheCheckDoes) {
    RegisterReportFunctions();
    const XsltStylesheet& stylesheet = XsltStylesheet::Get(
        "summe und maximum",
        std::string(
            R"~(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform")~"
            R"~( xmlns:tq=")~") +
            kReportFunctionsNamespace +
            R"~("><xsl:output method="text"/><xsl:template match="/">)~"
            R"~(<xsl:value-of select="format-number(tq:summe(r/v, r/Z), '0.00')"/>|)~"
            R"~(<xsl:value-of select="tq:maximum(r/v, r/Z)/@n"/>|)~"
            R"~(<xsl:value-of select="format-number(tq:wert(r/v, r/Z), '0.00')"/>)~"
            R"~(</xsl:template></xsl:stylesheet>)~");
    const Case cases[] = {
        {{}, "0.00", "", "NaN"},
        {{"abc", "", "1.234,5", "1,5 m", "inf", "nan"}, "0.00", "", "NaN"},
        {{"1,5", " 2 ", "-0,25", "x"}, "3.25", "2", "1.50"},
        // Forms of a number the check takes, as it stores them.
        {{"+5", " 5", "5,", "1e1", "1.5e2", "-0"}, "175.00", "5", "5.00"},
        {{"-0"}, "0.00", "1", "0.00"},
        // Rounded on the digits as written; a tie away from zero.
        {{"0,125", "2,675", "1,005"}, "3.82", "2", "0.13"},
        // Outside the range: refused by the check, so neither shown nor added.
        {{"1e308", "1e308", "-1e308", "-1000,01", "7"}, "7.00", "5", "NaN"},
        // Equal maxima: the first in document order.
        {{"7", "9,5", "9,50", "3"}, "29.00", "2", "7.00"},
        {{"-3", "-1", "-2"}, "-6.00", "2", "-3.00"},
        // Sums beyond what XPath writes without an exponent stay exact numbers.
        {{"999999999,99", "999999999,99", "999999999,99"}, "2999999999.97", "1", "999999999.99"},
    };
    for (const auto& testCase : cases) {
        XmlDocument input;
        std::string message;
        ASSERT_TRUE(LoadXmlResource(input, Input(testCase.texts), 1, message)) << message;
        EXPECT_EQ(stylesheet.TransformToBytes(input),
                  std::string(testCase.sum) + "|" + testCase.maximum + "|" + testCase.first)
            << Input(testCase.texts);
    }
}

// Wraps a template body in a stylesheet that knows the tq functions and returns its text output
// for the given input. The callers give each body a name of its own; the loop over the value
// tables repeats one name with the same body.
std::string Transform(const char* name, const std::string& templateBody, const std::string& input) {
    RegisterReportFunctions();
    const XsltStylesheet& stylesheet = XsltStylesheet::Get(
        name,
        std::string(
            R"~(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform")~"
            R"~( xmlns:tq=")~") +
            kReportFunctionsNamespace +
            R"~("><xsl:output method="text"/>)~"
            R"~(<xsl:decimal-format name="zahl" decimal-separator="," grouping-separator="."/>)~"
            R"~(<xsl:template match="/">)~" +
            templateBody + "</xsl:template></xsl:stylesheet>");
    XmlDocument document;
    std::string message;
    EXPECT_TRUE(LoadXmlResource(document, input, 1, message)) << message;
    return stylesheet.TransformToBytes(document);
}

// A month with the attribute counts as reported even when it is no number, months compare as
// numbers ("02" is 2), and days without a month number are always added.
TEST(ReportFunctionsTest, DailyTotalAddsTheDaysOfMonthsWithoutMonthlyValue) {
    const std::string input =
        std::string(R"(<s><monatswerte><mw m="1" a="x"/><mw m="02" a="5"/><mw m="3"/>)"
                    R"(</monatswerte><tageswerte><mw m="1" a="100"/><mw m="2" a="100"/>)"
                    R"(<mw m="3" a="1,5"/><mw m="3" a="abc"/><mw a="2"/><mw m="4" b="9"/>)"
                    R"(<mw m="5" a="+0,125"/></tageswerte>)") +
        kGroesse + "</s>";
    EXPECT_EQ(Transform("tagessumme",
                        R"~(<xsl:value-of select="tq:tagessumme(s/tageswerte/mw, s/Z, )~"
                        R"~(s/monatswerte/mw[@a]/@m)"/>)~",
                        input),
              "3.63");
}

// One row of the value table below: its class, first cell, and the cells of the columns mph,
// mg_WiR with its absolute level, mg_Entn and a column without quantity.
std::string Zeile(const char* klasse, const char* erste, const char* mph, const char* wir,
                  const char* absolut, const char* entn) {
    const auto zelle = [](const char* art, const char* text) {
        return std::string("<td class=\"") + art + "\" nowrap>" + text + "</td>\n";
    };
    return std::string("<tr style=\"font-size: 8pt\" class=\"") + klasse + "\">\n<td>" + erste +
           "</td>\n" + zelle("r", mph) + zelle("r", wir) + zelle("calc", absolut) +
           zelle("r", entn) + zelle("r", "") + "</tr>\n";
}

// The rows of a value table: sorted by month, then day, as numbers (rows without a number
// first, equal rows in document order), the number form with two decimals and a comma, the
// absolute level of a level below the measuring point, empty cells for what the check refuses.
TEST(ReportFunctionsTest, ValueRowsAreSortedAndFormatted) {
    const std::string reference =
        R"(<r><Z Attr="mph"><WB Min="0" Max="9999.99" Precision="2"/></Z>)"
        R"(<Z Attr="mg_WiR" Einheit="m_uMP"><WB Min="-9999.99" Max="9999.99" Precision="2"/></Z>)"
        R"(<Z Attr="mg_Entn"><WB Min="-1" Max="99999" Precision="2"/></Z><Z/>)"
        R"(<Monat><Z Code="1" Kurzname="Jan"/><Z Code="2"/><Z Code="2" Kurzname="Feb&amp;"/></Monat>)";
    const std::string body =
        R"~(<xsl:value-of select="tq:wertzeilen(d/*[1], d/r/Z, d/r/Monat/Z, '2024')"/>)~";
    struct Case {
        const char* list;
        std::string rows;
    };
    const Case cases[] = {
        {R"(<tageswerte><mw m="2" t="1" mg_Entn="1234,5" mg_WiR="12,30" mph="450,00"/>)"
         R"(<mw m="1" t="10" mg_Entn="-0,004"/><mw m="1" t="9" mg_Entn="x" mg_WiR="1,005"/>)"
         R"(<mw t="3" mg_Entn=""/><mw m="1" t="9" mg_Entn="7"/>)"
         R"(<mw m="3" t="1" mph=" 450" mg_WiR="+12,345" mg_Entn="1e308"/></tageswerte>)",
         "\n" + Zeile("a", "", "", "", "", "") + Zeile("b", "09.01.2024", "", "1,01", "", "") +
             Zeile("a", "09.01.2024", "", "", "", "7,00") +
             Zeile("b", "10.01.2024", "", "", "", "0,00") +
             Zeile("a", "01.02.2024", "450,00", "12,30", "437,70", "1234,50") +
             Zeile("b", "01.03.2024", "450,00", "12,35", "437,65", "")},
        {R"(<monatswerte><mw m="2" mg_Entn="1"/><mw m="01"/><mw m="3"/></monatswerte>)",
         "\n" + Zeile("a", "Jan", "", "", "", "") + Zeile("b", "Feb&amp;", "", "", "", "1,00") +
             Zeile("a", "", "", "", "", "")},
        {"<tageswerte/>", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.list);
        EXPECT_EQ(Transform("wertzeilen", body,
                            "<d>" + std::string(testCase.list) + reference + "</r></d>"),
                  testCase.rows);
    }
}

} // namespace
} // namespace tavir
