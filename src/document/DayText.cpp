/*
 * Converts days between typed, stored and shown text. Typed input is checked against the length of
 * its month, whereas stored text is only read as a plain number and shown unchanged if that fails.
 */
#include "document/DayText.h"

#include "document/Messages.h"
#include "document/ValueFormats.h"

#include <algorithm>

namespace tavir {
namespace {

std::string DayAndMonth(int day, int month) {
    return FormatText("%d.%d.", {static_cast<long long>(day), static_cast<long long>(month)});
}

} // namespace

bool IsDayOfMonth(int day, int month) {
    // 2000 is a leap year.
    return CanonicalDate(day, month, 2000).has_value();
}

DayEntry TypedDay(std::string_view typed, int month) {
    const int day = LeadingInteger(typed);
    if (!IsDayOfMonth(day, month)) {
        // Invalid input is kept as typed in both texts, so nothing is lost.
        return {std::string(typed), std::string(typed)};
    }
    return {std::to_string(day), DayAndMonth(day, month)};
}

std::string ShownDay(std::string_view stored, int month) {
    // Only 1 to 31 is asked for, so a stored 31 in month 4 is shown as "31.4.".
    const std::optional<int> day = DayOrMonthNumber(stored);
    return day && *day >= 1 && *day <= 31 ? DayAndMonth(*day, month) : std::string(stored);
}

std::optional<int> DayOrMonthNumber(std::string_view stored) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = stored.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits =
        stored.substr(first, stored.find_last_not_of(kBlanks) + 1 - first);
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The cap keeps long digit runs from overflowing; such input ends as 1000, which is
        // neither a day nor a month.
        number = std::min(number * 10 + (c - '0'), 1000);
    }
    return number;
}

} // namespace tavir
