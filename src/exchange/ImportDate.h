#pragma once

#include "exchange/ImportZuordnung.h"

#include <map>
#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// Every name (Text) and short name (Kurzname) of the reference months with the month's number.
using MonthNames = std::map<std::string, int, std::less<>>;
MonthNames BuildMonthNames(const XmlDocument& reference);

struct ImportDate {
    int day = 0;
    int month = 0; // 0 when the month text names no month
};

// Reads a date cell: for "Datum (Monat)" the whole text is the month and the day is 1; otherwise
// the text begins with the day, a point and the month up to the next point (a year is not read).
// A month is a number or one of the names, exactly as written there. Nothing is validated.
ImportDate LeseDatum(std::string_view text, ImportDateForm form, const MonthNames& months);

// Whether day and month form a date as the daily list takes it (IsDayOfMonth).
bool IsValidDayOfMonth(const ImportDate& date);

} // namespace tavir
