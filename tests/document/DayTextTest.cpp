#include "document/DayText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace tavir {
namespace {

TEST(DayTextTest, ADayOfTheMonthIsStoredAsItsNumber) {
    struct Case {
        const char* typed;
        int month;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"5", 3, "5", "5.3."},
        {"5.7.", 3, "5", "5.3."}, // the month is the list's
        {"05", 3, "5", "5.3."},
        {"31", 3, "31", "31.3."},
        {"29", 2, "29", "29.2."}, // every February of the list has 29 days
        {"30", 2, "30", "30"},    // as typed, for the check to report
        {"31", 4, "31", "31"},
        {"0", 3, "0", "0"},
        {"-5", 3, "-5", "-5"},
        {"abc", 3, "abc", "abc"},
        {"12.3.2004", 12, "12", "12.12."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in month " + std::to_string(c.month));
        const DayEntry day = TypedDay(c.typed, c.month);
        EXPECT_EQ(day.stored, c.stored);
        EXPECT_EQ(day.shown, c.shown);
    }
}

TEST(DayTextTest, AStoredDayShowsWithTheMonthWhenItIsADayNumber) {
    struct Case {
        const char* stored;
        int month;
        const char* shown;
    };
    const Case cases[] = {{"5", 3, "5.3."},     {"31", 4, "31.4."}, {"07", 11, "7.11."},
                          {" 7 ", 11, "7.11."}, {"32", 1, "32"},    {"0", 1, "0"},
                          {"abc", 1, "abc"},    {"", 1, ""},        {"5x", 3, "5x"},
                          {"+7", 3, "+7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShownDay(c.stored, c.month), c.shown) << c.stored;
    }
}

// The check and the export both read t and m by this rule: what it reads is what the export
// writes, and what it refuses the check reports.
TEST(DayTextTest, ADayOrMonthIsDigitsBetweenBlanks) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7},
        {"07", 7},
        {" 7", 7},
        {"7 ", 7},
        {"\t12\r\n", 12},
        {"0", 0},
        {"000000031", 31},
        {"99999999999", 1000},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"5x", std::nullopt},
        {"+7", std::nullopt},
        {"-7", std::nullopt},
        {"2.5", std::nullopt},
        {"1e1", std::nullopt},
        {"7.", std::nullopt},
        {"3 4", std::nullopt},
        {"0x1", std::nullopt},
        {"\v7", std::nullopt},
    };
    for (const auto& [stored, number] : cases) {
        EXPECT_EQ(DayOrMonthNumber(stored), number) << '"' << stored << '"';
    }
}

} // namespace
} // namespace tavir
