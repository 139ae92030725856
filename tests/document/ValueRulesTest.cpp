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

// A computed number is exact to ten decimals first, so that a sum or a difference of values
// that ends in a half rounds as the same value typed would: away from zero.
TEST(ValueRulesTest, ComputedNumbersAreRoundedAsTheirValueWritten) {
    const struct {
        double value;
        const char* stored;
    } cases[] = {
        {1234.5, "1234,50"},
        {0.1 + 0.2, "0,30"},
        {-1e-9, "0,00"},  // never "-0,00"
        {-0.004, "0,00"}, // nor for what rounds to nothing
        {-3.256, "-3,26"},
        {0.125, "0,13"},
        {1.005, "1,01"},            // the double is 1.00499999999999989...
        {2.675, "2,68"},            // 2.67499999999999982...
        {450.0 - 12.345, "437,66"}, // a level converted: 437,655 at ten decimals
        {-(2.0 + 0.675), "-2,68"},
        {0.0, "0,00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredValueOf(c.value, 2), c.stored) << c.value;
    }
}

// What the check takes, the readers that compute with values take; what it refuses, they leave.
TEST(ValueRulesTest, CheckedValuesAreThoseTheCheckTakes) {
    const MessgroesseLimits limits{.minimum = 0, .maximum = 999999999.99, .precision = 2};
    const struct {
        const char* text;
        std::optional<std::string> stored;
    } cases[] = {
        {"+5", "5"},
        {" 5", "5"},
        {"5,", "5,"},
        {"5 ", "5"},
        {"1e1", "10"},
        {"1.5e2", "150"},
        {"-0", "-0"},
        {"0,125", "0,13"},
        {"999999999,99", "999999999,99"},
        {"999999999,994", std::nullopt}, // beyond the range before it is rounded
        {"1e308", std::nullopt},
        {"-5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.234,5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckedValue(c.text, limits), c.stored);
        EXPECT_EQ(CheckedNumber(c.text, limits),
                  c.stored ? NumberOf(*c.stored) : std::optional<double>());
    }
    EXPECT_EQ(NumberOf("inf"), std::nullopt);
    EXPECT_EQ(NumberOf("1e999"), std::nullopt);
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
