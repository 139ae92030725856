/*
 * Turns the dates of workbooks, whether serial numbers or ISO text, into the text that the import
 * reads. KindOfNumberFormat tells what a number stands for, and SerialDateText takes that kind,
 * splits the serial into whole days and seconds, and converts the days by way of a count from
 * 1970-01-01. IsoDateText needs no calendar arithmetic and only rearranges the digits. Both leave
 * the final form to DateCellText and TimeOfDayText, and no state is kept between calls.
 */
#include "exchange/SerialDate.h"

#include "exchange/SheetCells.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tavir {
namespace {

constexpr long long kSecondsPerDay = 86400;
// 31.12.9999 in the 1900 system.
constexpr double kLastSerial = 2958465.0;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so that the leap day comes last and January and February
    // belong to the year before.
    const long long y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years or 146097 days. Division truncates towards zero, hence the correction
    // for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // (153 * m + 2) / 5 gives the days before month m counted from March: 0 for March, 31 for
    // April, 61 for May.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 1 March of year 0 to 1970-01-01, so that this date gives 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The corrections take out the leap days gathered so far, so that dividing by 365 does not run
    // into the next year on the last days of a cycle.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted months 0 to 9 are March to December, 10 and 11 January and February, which belong to
    // the next calendar year.
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

bool ReadDigits(std::string_view text, std::size_t position, std::size_t count, int& value) {
    // When the text is too short, value stays as it was; IsoDateText relies on this for times
    // without seconds.
    if (position + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

DateFormatKind KindOfNumberFormat(int id, std::string_view code) {
    // Without a code the built-in id decides: 14 is a date, 20 a time of day, 2 neither.
    if (code.empty()) {
        if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) ||
            (id >= 50 && id <= 58)) {
            return DateFormatKind::Date;
        }
        return (id >= 18 && id <= 21) || (id >= 45 && id <= 47) ? DateFormatKind::TimeOfDay
                                                                : DateFormatKind::NoDate;
    }
    bool date = false;
    bool month = false;
    bool time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            // Without a closing quote the scan ends, as find's npos is cut to the size.
            i = std::min(code.find('"', i + 1), code.size());
        } else if (c == '[') {
            // Otherwise the "d" of a colour such as [Red] would pass for a day.
            i = std::min(code.find(']', i + 1), code.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // the next character is shown as it stands
        } else {
            date = date || c == 'd' || c == 'y';
            month = month || c == 'm';
            time = time || c == 'h' || c == 's';
        }
    }
    // "m" is month or minute, so it decides only when nothing else does: "hh:mm" is a time of day,
    // "mmm" a date, and "dd.mm.yyyy hh:mm" a date.
    if (date) {
        return DateFormatKind::Date;
    }
    if (time) {
        return DateFormatKind::TimeOfDay;
    }
    return month ? DateFormatKind::Date : DateFormatKind::NoDate;
}

std::string SerialDateText(double serial, DateSystem system, DateFormatKind kind) {
    // The extra day admits times on the last day; a serial that reaches the year 10000 is turned
    // away by the year check below.
    if (!std::isfinite(serial) || serial < 0.0 || serial > kLastSerial + 1.0) {
        return {};
    }
    long long whole = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - static_cast<double>(whole)) * kSecondsPerDay);
    // A fraction such as 0.999999 rounds to 86400 seconds, which is midnight of the next day and
    // not 24:00.
    if (seconds == kSecondsPerDay) {
        ++whole;
        seconds = 0;
    }
    if (kind == DateFormatKind::TimeOfDay) {
        return TimeOfDayText(seconds);
    }
    if (system == DateSystem::From1900 && whole == 60) {
        return DateCellText(1900, 2, 29, seconds); // the day that spreadsheets count in 1900
    }
    long long days = 0;
    if (system == DateSystem::From1904) {
        days = DaysFromCivil(1904, 1, 1) + whole;
    } else {
        // Serial 1 is 01.01.1900, counted from 31 December 1899. From 61 on the fictitious day is
        // included, so counting from 30 December makes 61 the 01.03.1900.
        days = DaysFromCivil(1899, 12, whole < 60 ? 31 : 30) + whole;
    }
    const CivilDate date = CivilFromDays(days);
    if (date.year < 1 || date.year > 9999) {
        return {};
    }
    return DateCellText(date.year, date.month, date.day, seconds);
}

std::string IsoDateText(std::string_view iso) {
    int year = 0;
    int month = 0;
    int day = 0;
    // The length is tested before the separators are indexed, as four digits alone would pass the
    // first check.
    if (!ReadDigits(iso, 0, 4, year) || iso.size() < 10 || iso[4] != '-' || iso[7] != '-' ||
        !ReadDigits(iso, 5, 2, month) || !ReadDigits(iso, 8, 2, day)) {
        return std::string(iso);
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Parts that are absent stay 0: "2026-03-15T14:30" gives 52200 seconds and so "15.03.2026
    // 14:30".
    if (iso.size() > 10 && iso[10] == 'T') {
        ReadDigits(iso, 11, 2, hour);
        ReadDigits(iso, 14, 2, minute);
        ReadDigits(iso, 17, 2, second);
    }
    return DateCellText(year, month, day, (hour * 60LL + minute) * 60 + second);
}

} // namespace tavir
