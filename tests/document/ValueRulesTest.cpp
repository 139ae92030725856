#include "document/ValueRules.h"

#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavir {
namespace {

TEST(ValueRulesTest, TypedValuesAreStoredInOneForm) {
    struct Case {
        const char* typed;
        int precision;
        const char* stored;
    };
    const Case cases[] = {
        {" 12.567 ", 2, "12,57"},      // trimmed, rounded, comma
        {"12,5", 2, "12,5"},           // fewer decimals are kept
        {"12,50", 2, "12,50"},         //
        {"1e3", 2, "1000"},            // written out
        {"-0,004", 2, "-0,00"},        // as FormatNumber has it
        {"\t1.234,5\n", 2, "1.234,5"}, // no number: as typed, only trimmed
        {"k.A.", 2, "k.A."},
        {"   ", 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredValue(c.typed, c.precision), c.stored) << c.typed;
    }
}

TEST(ValueRulesTest, ComputedNumbersAreStoredFromSixDecimals) {
    EXPECT_EQ(StoredValueOf(1234.5, 2), "1234,50");
    EXPECT_EQ(StoredValueOf(0.1 + 0.2, 2), "0,30");
    EXPECT_EQ(StoredValueOf(-1e-9, 2), "0,00"); // never "-0,00"
    EXPECT_EQ(StoredValueOf(-3.256, 2), "-3,26");
}

TEST(ValueRulesTest, RowsAreReadAsTheCheckReadsThem) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(
        data,
        R"(<r><mw m=" 03 " t="5" a="12,5 " b=" 7" c="1.234,5" d=""/><mw m="3.0" t="+5"/></r>)", 1,
        message))
        << message;
    const xmlNode* row = data.Root()->children;
    const xmlNode* other = row->next;
    EXPECT_EQ(RowMonth(row), 3);
    EXPECT_EQ(RowDay(row), 5);
    // A month or day with a point or a sign is no number at all, as the export reads it.
    EXPECT_EQ(RowMonth(other), 0);
    EXPECT_EQ(RowDay(other), 0);

    EXPECT_EQ(ValueText(row, "a"), "12,5");
    EXPECT_EQ(ValueNumber(row, "a"), 12.5);
    EXPECT_EQ(ValueNumber(row, "b"), 7.0); // leading blanks are read, as strtod does
    EXPECT_EQ(ValueNumber(row, "c"), std::nullopt);
    EXPECT_EQ(ValueNumber(row, "d"), std::nullopt);
    EXPECT_EQ(ValueNumber(row, "none"), std::nullopt);
    EXPECT_EQ(NumberOf("-3,25"), -3.25);
    EXPECT_EQ(NumberOf(""), std::nullopt);
}

} // namespace
} // namespace tavir
