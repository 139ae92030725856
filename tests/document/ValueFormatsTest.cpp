/*
 * Checks the conversions between typed text and stored values: dates, decimal numbers and the
 * 13-digit Kennzahl. Most tests walk a table of texts with their expected results and name the
 * text in the failure trace. Several functions rewrite their argument in place, so the loops work
 * on a copy and also check that a refused text comes back unchanged. The last test repeats some of
 * the number cases under a locale with a decimal comma.
 */
#include "document/ValueFormats.h"
#include "document/Messages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace tavir {
namespace {

// An accepted date is rewritten with two-digit day and month, and a time after it is dropped.
// Blanks or a plus sign may precede a number, but a blank before the point is refused. Years run
// from 1000 to 9999. 1900 has no 29 February, being divisible by 100 but not by 400, while 2000
// has one.
TEST(ValueFormatsTest, CheckDateAcceptsCalendarDatesAndRewritesThem) {
    struct Case {
        const char* text;
        const char* expected; // nullptr: rejected, text unchanged
    };
    const Case cases[] = {
        {"1.2.2004", "01.02.2004"},
        {"01.02.2004", "01.02.2004"},
        {"1.2.2004 12:30", "01.02.2004"},
        {" 1. 2.  2004", "01.02.2004"},
        {"+1.+2.2004", "01.02.2004"},
        {"5.3.2004", "05.03.2004"},
        {"29.02.2000", "29.02.2000"},
        {"29.2.2004", "29.02.2004"},
        {"30.4.2004", "30.04.2004"},
        {"31.12.9999", "31.12.9999"},
        {"1.1.1000", "01.01.1000"},
        {"29.2.1900", nullptr},
        {"29.02.2003", nullptr},
        {"31.4.2004", nullptr},
        {"1.2.04", nullptr},
        {"1.13.2004", nullptr},
        {"0.1.2004", nullptr},
        {"32.1.2004", nullptr},
        {"1.0.2004", nullptr},
        {"1.1.999", nullptr},
        {"1.1.10000", nullptr},
        {"1 .2.2004", nullptr},
        {"-1.2.2004", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(CheckDate(text), c.expected != nullptr);
        EXPECT_EQ(text, c.expected ? c.expected : c.text);
    }
}

// The dates need not be in their stored form, and a time of day does not count. "5.2004" is read
// as day 5, month 2004 and year 0, so it comes before a date in the year 2004.
TEST(ValueFormatsTest, CompareDatesOrdersByYearMonthDay) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"02.01.2004", "31.12.2003", 1},
        {"31.12.2003", "02.01.2004", -1},
        {"1.2.2004", "01.02.2004", 0},
        {"1.2.2004 10:00", "1.2.2004", 0},
        {"", "1.1.1000", -1},
        // Reading stops at the first unreadable part, the later ones count as 0.
        {"x.5.2004", "", 0},
        {"5.2004", "5.5.2004", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareDates(c.a, c.b), c.expected);
    }
}

// Grouping points are not told apart from the decimal one, so the way there and back does not
// restore the text: the comma before the 6 ends as a point.
TEST(ValueFormatsTest, DecimalSeparatorsAreSwappedEverywhere) {
    std::string text = "1.234.5,6";
    DecimalToComma(text);
    EXPECT_EQ(text, "1,234,5,6");
    DecimalToPoint(text);
    EXPECT_EQ(text, "1.234.5.6");
}

TEST(ValueFormatsTest, ParseNumberNeedsTheWholeText) {
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    // Leading blanks pass but trailing ones do not, and an empty text counts as a valid 0. A
    // number too large for a double is valid too and gives infinity, so a caller that needs a
    // finite value has to check the range. In "1.234,5" the second separator ends the number at
    // 1.234.
    const Case cases[] = {
        {"12,5", true, 12.5},      {"12.5", true, 12.5},        {"-3,25", true, -3.25},
        {",5", true, 0.5},         {"1e3", true, 1000.0},       {"+5", true, 5.0},
        {" 5", true, 5.0},         {"5,", true, 5.0},           {"", true, 0.0},
        {"1e400", true, HUGE_VAL}, {"-1e400", true, -HUGE_VAL}, {"1e-400", true, 0.0},
        {"5 ", false, 5.0},        {"12,5 mg", false, 12.5},    {"1.234,5", false, 1.234},
        {"1e", false, 1.0},        {"abc", false, 0.0},         {"  ", false, 0.0},
        {"+-5", false, 0.0},       {",", false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -1, so a call that leaves the output unwritten is noticed. Refused texts
        // also deliver what was read up to the fault, such as 12.5 from "12,5 mg".
        double value = -1.0;
        EXPECT_EQ(ParseNumber(c.text, value), c.valid);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ValueFormatsTest, CheckNumberRangeIncludesBothBounds) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The value is compared as typed, before rounding: 9999,991 is refused although two decimals
    // would make it 9999,99.
    const Case cases[] = {
        {"0", true},      {"9999,99", true},   {"17.5", true},  {"", true},
        {"-0,01", false}, {"9999,991", false}, {"17 m", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0.0;
        EXPECT_EQ(CheckNumberRange(c.text, value, 0.0, 9999.99), c.valid);
    }
}

// The precision is an upper bound for decimals, not a fixed width: "12.5" only gets its comma and
// no zero is added. With 9,995 the carry runs through to 10,00, and a negative number that rounds
// to nothing keeps its sign, as in "-0,00".
TEST(ValueFormatsTest, FormatNumberRoundsOnlyWhenThereAreEnoughDecimals) {
    struct Case {
        const char* text;
        int precision;
        const char* expected;
    };
    const Case cases[] = {
        {"12", 2, "12"},
        {"12.5", 2, "12,5"},
        {"12,50", 2, "12,50"},
        {"12.567", 2, "12,57"},
        {"-0,004", 2, "-0,00"},
        {"1234567,891", 2, "1234567,89"},
        {"999999999.999", 2, "1000000000,00"},
        // Odd forms of a number are written out plainly.
        {"1e3", 2, "1000"},
        {"1.5e3", 1, "1500"},
        {"1,25E-1", 2, "0,13"},
        {"2.675e0", 2, "2,68"},
        {"+5", 2, "5"},
        {"-0", 2, "-0"},
        {"7,", 0, "7"},
        // Rounding works on the digits as written, a half away from zero, as a spreadsheet
        // shows it: printf would round the binary values of most of these ties down.
        {"0,125", 2, "0,13"},
        {"2,675", 2, "2,68"},
        {"1,005", 2, "1,01"},
        {"7,125", 2, "7,13"},
        {"2,665", 2, "2,67"},
        {"0,375", 2, "0,38"},
        {"-2,675", 2, "-2,68"},
        {"-0,005", 2, "-0,01"},
        {"12,5", 0, "13"},
        {".125", 2, "0,13"},
        // Near ties and carries.
        {"2,674999999", 2, "2,67"},
        {"2,675000001", 2, "2,68"},
        {"0,0049", 2, "0,00"},
        {"9,995", 2, "10,00"},
        {"-99,999", 2, "-100,00"},
        {"0,995", 2, "1,00"},
        // Already in their stored form, or rewritten as "%.*f" writes them.
        {"-0,00", 2, "-0,00"},
        {"0,50", 2, "0,50"},
        {"007,50", 2, "7,50"},
        {"007", 2, "007"},
        {"5,", 2, "5,"},
        {",5", 2, ",5"},
        {"1234567890123,45", 2, "1234567890123,45"},
        {"12345678901234567,89", 2, "12345678901234567,89"},
        {"12345678901234567,895", 2, "12345678901234567,90"},
        {"abc", 2, "abc"},
        {"12.5 ", 2, "12.5 "},
        {"1,2,3", 2, "1,2,3"},
        {"-", 2, "-"},
        // Too large for any number: kept as typed, for the check to report.
        {"1e999", 2, "1e999"},
        {"55531.116E2212", 2, "55531.116E2212"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.precision));
        std::string text = c.text;
        FormatNumber(text, c.precision);
        EXPECT_EQ(text, c.expected);
    }
    // 400 nines are beyond the largest double, about 1.8e308, so the text must stay as typed, even
    // though its one decimal exceeds the precision of 0.
    std::string huge(400, '9');
    const std::string typed = huge + ",5";
    huge = typed;
    FormatNumber(huge, 0);
    EXPECT_EQ(huge, typed);
}

// The groups are judged from left to right after the form. "0999532500000" breaks the rules of
// three groups and reports only 1010, for the first. The cases sit at the borders: 1000 passes and
// 0999 does not, 5326 passes and 5325 does not, 9930 passes and 9931 does not.
TEST(ValueFormatsTest, CheckKennzahlReportsTheFirstFault) {
    struct Case {
        const char* code;
        int message; // 0: valid
    };
    const Case cases[] = {
        {"4110/7934/00001", 0},  {"4110793400001", 0},     {"4110/53/26/00001", 0},
        {"1000532600001", 0},    {"4110993000001", 0},     {"4110/7934/0001", 1013},
        {"41107934000A1", 1013}, {"41107934000012", 1013}, {"", 1013},
        {"0999793400001", 1010}, {"0999532500000", 1010},  {"4110532500001", 1011},
        {"4110993100001", 1011}, {"4110532600000", 1012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A message from before must survive a valid code, so the function may write to it only on
        // a fault.
        std::string message = "vorher";
        EXPECT_EQ(CheckKennzahl(c.code, message), c.message == 0);
        EXPECT_EQ(message, c.message == 0 ? "vorher" : std::string(MessageText(c.message)));
    }
}

// The result has groups of four, four and five digits, whatever slashes were typed: 53/26 is
// joined to 5326. A code of the right form with a forbidden number, such as a last group of zeros,
// is left alone as well.
TEST(ValueFormatsTest, FormatKennzahlShowsValidCodesInGroups) {
    struct Case {
        const char* code;
        const char* expected; // nullptr: invalid, code unchanged
    };
    const Case cases[] = {
        {"4110793400001", "4110/7934/00001"},
        {"4110/7934/00001", "4110/7934/00001"},
        {"4110/53/26/00001", "4110/5326/00001"},
        {"4110/7934/0001", nullptr},
        {"4110532600000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string code = c.code;
        EXPECT_EQ(FormatKennzahl(code), c.expected != nullptr);
        EXPECT_EQ(code, c.expected ? c.expected : c.code);
    }
}

// Both readers stop at the first character that does not fit, and give 0 if nothing does. "-3e2x"
// shows the difference: the decimal reader takes the exponent and gives -300, the integer reader
// stops at the e with -3. A comma ends the number here, unlike in ParseNumber. Integers too large
// are held at the largest int.
TEST(ValueFormatsTest, LeadingNumbersReadTheLongestPrefix) {
    struct Case {
        const char* text;
        double decimal;
        int integer;
    };
    const Case cases[] = {
        {"  12.5abc", 12.5, 12},
        {"-3e2x", -300.0, -3},
        {"+.5", 0.5, 0},
        {"1,5", 1.0, 1},
        {" 42 Liter", 42.0, 42},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"- 4", 0.0, 0},
        {"99999999999", 99999999999.0, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingDecimal(c.text), c.decimal);
        EXPECT_EQ(LeadingInteger(c.text), c.integer);
    }
}

// The application runs under the user's locale; a German one must not change the number forms.
TEST(ValueFormatsTest, NumbersIgnoreACommaLocale) {
    struct LocaleGuard {
        // A null locale only asks for the current one. The name is copied, because a later
        // setlocale may overwrite the text returned.
        std::string previous = std::setlocale(LC_ALL, nullptr);
        // Runs on the skip and on a failed assertion too, so the tests that follow do not inherit
        // the German locale.
        ~LocaleGuard() { std::setlocale(LC_ALL, previous.c_str()); }
    } guard;
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // Without a comma in force, the checks below would pass without proving anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    double value = 0.0;
    // A plain strtod would stop at the point under this locale and read 12.
    EXPECT_TRUE(ParseNumber("12.5", value));
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(LeadingDecimal("2.25"), 2.25);
    std::string text = "12.567";
    FormatNumber(text, 2);
    EXPECT_EQ(text, "12,57");
}

} // namespace
} // namespace tavir
