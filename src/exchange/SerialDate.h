#pragma once

#include <string>
#include <string_view>

namespace tavir {

// How a workbook counts days: from the end of 1899 with the fictitious 29 February 1900 that
// spreadsheets keep, or from 1904.
enum class DateSystem { From1900, From1904 };

// What a number format shows of a serial date.
enum class DateFormatKind { NoDate, Date, TimeOfDay };

// Whether a number format (its id, and its code when the workbook defines it) shows a date or a
// time of day: the built-in ids of dates and times, or a code with day, month, year, hour or
// second outside quoted text, escapes and brackets.
DateFormatKind KindOfNumberFormat(int id, std::string_view code);

// The text of a serial date for the import's date columns ("15.03.2026", with the time of day
// when it is not midnight), or of its time of day alone ("14:30"); empty when the serial is not
// a date between the years 1 and 9999.
std::string SerialDateText(double serial, DateSystem system, DateFormatKind kind);

// "2026-03-15" or "2026-03-15T14:30:00" (the value of a workbook's date cell) as the import's
// date columns read it; the text unchanged when it is no such date.
std::string IsoDateText(std::string_view iso);

} // namespace tavir
