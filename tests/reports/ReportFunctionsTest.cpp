// The functions the report pages call for sums and maxima of stored texts.

#include "reports/ReportFunctions.h"
#include "document/XmlFile.h"
#include "document/XsltStylesheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// One list of stored texts with both results, which the stylesheet writes side by side as
// "sum|position".
struct Case {
    std::vector<std::string> texts;
    const char* sum;     // tq:summe, written with format-number
    const char* maximum; // the position (1-based) of the node tq:maximum returns, "" for none
};

// Numbers the elements from 1 in the attribute n, by which the test recognises the node that
// tq:maximum returned. The texts go in unescaped, so they must already be valid XML content.
std::string Input(const std::vector<std::string>& texts) {
    std::string input = "<r>";
    for (std::size_t index = 0; index < texts.size(); ++index) {
        input += "<v n=\"" + std::to_string(index + 1) + "\">" + texts[index] + "</v>";
    }
    return input + "</r>";
}

// Both functions read the same node list in a single transformation, so they have to agree on
// which texts count as numbers.
TEST(ReportFunctionsTest, SumAndMaximumReadDecimalCommasAndSkipOtherTexts) {
    // Comes before the stylesheet that uses the functions. Transform registers again on each call,
    // so repeating it must do no harm.
    RegisterReportFunctions();
    // The prefix tq is bound to kReportFunctionsNamespace, since XSLT finds extension functions by
    // namespace and not by prefix. format-number fixes the sum at two decimals, and an attribute
    // of an empty node-set is written as nothing.
    const XsltStylesheet& stylesheet = XsltStylesheet::Get(
        "summe und maximum",
        std::string(
            R"~(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform")~"
            R"~( xmlns:tq=")~") +
            kReportFunctionsNamespace +
            R"~("><xsl:output method="text"/><xsl:template match="/">)~"
            R"~(<xsl:value-of select="format-number(tq:summe(r/v), '0.00')"/>|)~"
            R"~(<xsl:value-of select="tq:maximum(r/v)/@n"/></xsl:template></xsl:stylesheet>)~");
    // A plus sign, a grouping point or a unit makes a text no number, while surrounding blanks do
    // not: 1,5 + 2 - 0,25 gives 3.25, and " 2 " at position 2 is the maximum. With only negative
    // values the maximum is -1, so the search must not start from zero.
    const Case cases[] = {
        {{}, "0.00", ""},
        {{"abc", "", "+1", "1.234,5", "1,5 m"}, "0.00", ""},
        {{"1,5", " 2 ", "-0,25", "x"}, "3.25", "2"},
        // Equal maxima: the first in document order.
        {{"7", "9,5", "9,50", "3"}, "29.00", "2"},
        {{"-3", "-1", "-2"}, "-6.00", "2"},
        // Sums beyond what XPath writes without an exponent stay exact numbers.
        {{"999999999,99", "999999999,99", "999999999,99"}, "2999999999.97", "1"},
    };
    for (const auto& testCase : cases) {
        // A fresh document for each case, so nothing is carried over from the one before.
        XmlDocument input;
        std::string message;
        ASSERT_TRUE(LoadXmlResource(input, Input(testCase.texts), 1, message)) << message;
        EXPECT_EQ(stylesheet.TransformToBytes(input),
                  std::string(testCase.sum) + "|" + testCase.maximum)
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
    // Months 1 and 2 carry the attribute "a", so their daily 100s are left out, even though month
    // 1 holds only "x". Month 3 lacks it and adds 1,5 but not "abc"; the day without a month adds
    // 2; month 4 has no "a" to add. The total is 3.5.
    const std::string input =
        R"(<s><monatswerte><mw m="1" a="x"/><mw m="02" a="5"/><mw m="3"/>)"
        R"(</monatswerte><tageswerte><mw m="1" a="100"/><mw m="2" a="100"/>)"
        R"(<mw m="3" a="1,5"/><mw m="3" a="abc"/><mw a="2"/><mw m="4" b="9"/>)"
        R"(</tageswerte></s>)";
    // The predicate [@a] picks the reported months, so the function receives only their numbers.
    // The sum is written as a plain XPath number, hence the decimal point.
    EXPECT_EQ(Transform("tagessumme",
                        R"~(<xsl:value-of select="tq:tagessumme(s/tageswerte/mw, 'a', )~"
                        R"~(s/monatswerte/mw[@a]/@m)"/>)~",
                        input),
              "3.5");
}

// The rows of a value table: sorted by month, then day, as numbers (rows without a number
// first, equal rows in document order), the number form with two decimals and a comma, the
// absolute level of a level below the measuring point, empty cells for what is no number.
TEST(ReportFunctionsTest, ValueRowsAreSortedAndFormatted) {
    // The first list defines the columns: mg_WiR with the unit m_uMP brings a second, calculated
    // column, and the entry without Attr gives an empty one. Month 2 is listed twice, and the
    // entry without a Kurzname must not leave its name blank. The element r stays open here and is
    // closed where the input is put together.
    const std::string reference =
        R"(<r><Z Attr="mg_WiR" Einheit="m_uMP"/><Z Attr="mg_Entn"/><Z/>)"
        R"(<Monat><Z Code="1" Kurzname="Jan"/><Z Code="2"/><Z Code="2" Kurzname="Feb&amp;"/></Monat>)";
    const std::string body =
        R"~(<xsl:value-of select="tq:wertzeilen(d/*[1], d/r/Z, d/r/Monat/Z, '2024')"/>)~";
    // Hides the Case declared at the top of the namespace within this test.
    struct Case {
        const char* list;
        const char* rows;
    };
    // The level below the measuring point is subtracted from mph: 450,00 - 12,30 = 437,70, and
    // without mph the calculated cell stays empty. 1,005 becomes 1,00 because the nearest double
    // lies just below it, and -0,004 keeps its sign as -0,00. The classes a and b alternate after
    // sorting. Daily rows show a date in the given year, monthly rows the Kurzname, so "01" finds
    // Jan and month 3 has no name. The ampersand must leave escaped, as text output does not
    // escape it.
    const Case cases[] = {
        {R"(<tageswerte><mw m="2" t="1" mg_Entn="1234,5" mg_WiR="12,30" mph="450,00"/>)"
         R"(<mw m="1" t="10" mg_Entn="-0,004"/><mw m="1" t="9" mg_Entn="x" mg_WiR="1,005"/>)"
         R"(<mw t="3" mg_Entn=""/><mw m="1" t="9" mg_Entn="7"/></tageswerte>)",
         "\n<tr style=\"font-size: 8pt\" class=\"a\">\n<td></td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"b\">\n<td>09.01.2024</td>\n"
         "<td class=\"r\" nowrap>1,00</td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"a\">\n<td>09.01.2024</td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap>7,00</td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"b\">\n<td>10.01.2024</td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap>-0,00</td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"a\">\n<td>01.02.2024</td>\n"
         "<td class=\"r\" nowrap>12,30</td>\n<td class=\"calc\" nowrap>437,70</td>\n"
         "<td class=\"r\" nowrap>1234,50</td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"},
        {R"(<monatswerte><mw m="2" mg_Entn="1"/><mw m="01"/><mw m="3"/></monatswerte>)",
         "\n<tr style=\"font-size: 8pt\" class=\"a\">\n<td>Jan</td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"b\">\n<td>Feb&amp;</td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap>1,00</td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"
         "<tr style=\"font-size: 8pt\" class=\"a\">\n<td></td>\n"
         "<td class=\"r\" nowrap></td>\n<td class=\"calc\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n"
         "<td class=\"r\" nowrap></td>\n</tr>\n"},
        {"<tageswerte/>", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.list);
        // The same stylesheet serves every case; only the list placed before the reference
        // changes.
        EXPECT_EQ(Transform("wertzeilen", body,
                            "<d>" + std::string(testCase.list) + reference + "</r></d>"),
                  testCase.rows);
    }
}

} // namespace
} // namespace tavir
