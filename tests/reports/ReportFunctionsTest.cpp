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
};

std::string Input(const std::vector<std::string>& texts) {
    std::string input = "<r>";
    for (std::size_t index = 0; index < texts.size(); ++index) {
        input += "<v n=\"" + std::to_string(index + 1) + "\">" + texts[index] + "</v>";
    }
    return input + "</r>";
}

TEST(ReportFunctionsTest, SumAndMaximumReadDecimalCommasAndSkipOtherTexts) {
    RegisterReportFunctions();
    const XsltStylesheet& stylesheet = XsltStylesheet::Get(
        "summe und maximum",
        std::string(
            R"~(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform")~"
            R"~( xmlns:tq=")~") +
            kReportFunctionsNamespace +
            R"~("><xsl:output method="text"/><xsl:template match="/">)~"
            R"~(<xsl:value-of select="format-number(tq:summe(r/v), '0.00')"/>|)~"
            R"~(<xsl:value-of select="tq:maximum(r/v)/@n"/></xsl:template></xsl:stylesheet>)~");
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
        XmlDocument input;
        std::string message;
        ASSERT_TRUE(LoadXmlResource(input, Input(testCase.texts), 1, message)) << message;
        EXPECT_EQ(stylesheet.TransformToBytes(input),
                  std::string(testCase.sum) + "|" + testCase.maximum)
            << Input(testCase.texts);
    }
}

} // namespace
} // namespace tavir
