#include "document/DayText.h"

#include "document/Messages.h"
#include "document/ValueFormats.h"

namespace tavir {
namespace {

std::string DayAndMonth(int day, int month) {
    return FormatText("%d.%d.", {static_cast<long long>(day), static_cast<long long>(month)});
}

} // namespace

DayEntry TypedDay(std::string_view typed, int month) {
    const int day = LeadingInteger(typed);
    // 2000 is a leap year.
    std::string date = DayAndMonth(day, month) + "2000";
    if (!CheckDate(date)) {
        return {std::string(typed), std::string(typed)};
    }
    return {std::to_string(day), DayAndMonth(day, month)};
}

std::string ShownDay(std::string_view stored, int month) {
    const int day = LeadingInteger(stored);
    return day >= 1 && day <= 31 ? DayAndMonth(day, month) : std::string(stored);
}

} // namespace tavir
