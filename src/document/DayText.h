#pragma once

#include <string>
#include <string_view>

// The day column of the daily values: a row's day is stored in the attribute t as the day number
// and shown as day and month, each followed by a point ("5.3."); the month is the list's.

namespace tavir {

struct DayEntry {
    std::string stored;
    std::string shown;
};

// A day typed into the list of a month: when the number it begins with is a day of that month
// (in a leap year, so that 29 is always a day of February) it is stored as that number and shown
// with the month; whatever month was typed after it is ignored. Anything else is stored and shown
// as typed, for the plausibility check to report.
DayEntry TypedDay(std::string_view typed, int month);

// How a stored day shows in the list of the month: with the month when it begins with a number
// 1..31, else as stored.
std::string ShownDay(std::string_view stored, int month);

} // namespace tavir
