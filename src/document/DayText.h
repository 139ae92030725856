#pragma once

#include <optional>
#include <string>
#include <string_view>

// The day column of the daily values: a row's day is stored in the attribute t as the day number
// and shown as day and month, each followed by a point ("5.3."); the month is the list's.

namespace tavir {

struct DayEntry {
    std::string stored;
    std::string shown;
};

// Whether the day is one of the month in a leap year, so that the 29th of February is always a day.
bool IsDayOfMonth(int day, int month);

// A day typed into the list of a month: when the number it begins with is a day of that month
// (in a leap year, so that 29 is always a day of February) it is stored as that number and shown
// with the month; whatever month was typed after it is ignored. Anything else is stored and shown
// as typed, for the plausibility check to report.
DayEntry TypedDay(std::string_view typed, int month);

// How a stored day shows in the list of the month: with the month when DayOrMonthNumber reads a
// number 1..31 in it, else as stored.
std::string ShownDay(std::string_view stored, int month);

// The number a stored day (t) or month (m) stands for: decimal digits, with blanks before and
// after them. A sign, a point, an exponent or any other character makes it no number at all, so
// that the plausibility check and the export read every such text alike (the export's
// stylesheet reads "2.5" as two and a half, the C library as two). Numbers beyond 999 read as
// 1000.
std::optional<int> DayOrMonthNumber(std::string_view stored);

} // namespace tavir
