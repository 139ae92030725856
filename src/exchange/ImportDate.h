#pragma once

#include "exchange/ImportZuordnung.h"

#include <map>
#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// Every name (Text) and short name (Kurzname) of the reference months with the month's number,
// and the first three letters of each name, as spreadsheets abbreviate months ("Mär").
using MonthNames = std::map<std::string, int, std::less<>>;
MonthNames BuildMonthNames(const XmlDocument& reference);

struct ImportDate {
    int day = 0;
    int month = 0; // 0 when the month text names no month
    int year = 0;  // 0 when the cell gives no year
    // The cell gives a day (also where only the month counts: "15.03.2026" for a month) and a
    // time of day after the date ("25.12.2025 14:30"): several such rows make one month or day.
    bool withDay = false;
    bool withTime = false;
};

// Reads a date cell. An ISO date ("2026-03-05", a time may follow) gives day, month and year in
// every form. For "Datum (Monat)" the text is the month, as a number, a name or a short name,
// with a year after it or not ("3", "März", "Jan 26", "Januar 2026"), or a whole date whose day
// does not count ("05.03.2026", as a workbook's date cell reads); the day is 1. Otherwise the
// text begins with the day, a point and the month up to the next point, then the year if one
// follows (a time of day after it does not count). A month is a number or one of the names,
// exactly as written there; a year of two digits lies between 1930 and 2029. Nothing is
// validated.
ImportDate LeseDatum(std::string_view text, ImportDateForm form, const MonthNames& months);

// Whether the cell holds no date at all, so that its row is no data (a sum, a note, a heading):
// no digit, and no month's name.
bool IsNoDate(std::string_view text, const MonthNames& months);

// Whether day and month form a date as the daily list takes it (IsDayOfMonth).
bool IsValidDayOfMonth(const ImportDate& date);

} // namespace tavir
