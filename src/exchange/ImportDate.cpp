#include "exchange/ImportDate.h"

#include "document/DayText.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"
#include "exchange/ImportCell.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tavir {
namespace {

// Spreadsheets read a two-digit year as one of the hundred years from 1930.
constexpr int kTwoDigitYearsFrom = 1930;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The number of digits from pos on.
std::size_t DigitsAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - pos;
}

// A year of four digits, or of two as spreadsheets read them; 0 for anything else.
int YearOf(std::string_view digits) {
    if (!AllDigits(digits) || (digits.size() != 4 && digits.size() != 2)) {
        return 0;
    }
    const int year = LeadingInteger(digits);
    if (digits.size() == 4) {
        return year;
    }
    const int century = kTwoDigitYearsFrom / 100 * 100;
    return year >= kTwoDigitYearsFrom % 100 ? century + year : century + 100 + year;
}

// The year at the start of the rest of a date, where nothing or a time of day follows it.
int YearBeforeTime(std::string_view rest) {
    const std::size_t digits = DigitsAt(rest, 0);
    if (digits < rest.size() && rest[digits] != ' ' && rest[digits] != 'T') {
        return 0;
    }
    return YearOf(rest.substr(0, digits));
}

// "2026-03-05", "2026-3" and such, with anything after a blank or a "T" (a time); the day is 0
// when the text has none.
std::optional<ImportDate> IsoDate(std::string_view text) {
    if (DigitsAt(text, 0) != 4 || text.size() < 6 || text[4] != '-') {
        return std::nullopt;
    }
    const std::size_t monthDigits = DigitsAt(text, 5);
    if (monthDigits == 0 || monthDigits > 2) {
        return std::nullopt;
    }
    ImportDate date{0, LeadingInteger(text.substr(5, monthDigits)),
                    LeadingInteger(text.substr(0, 4))};
    std::size_t end = 5 + monthDigits;
    if (end < text.size() && text[end] == '-') {
        const std::size_t dayDigits = DigitsAt(text, end + 1);
        if (dayDigits == 0 || dayDigits > 2) {
            return std::nullopt;
        }
        date.day = LeadingInteger(text.substr(end + 1, dayDigits));
        end += 1 + dayDigits;
    }
    if (end < text.size() && text[end] != ' ' && text[end] != 'T') {
        return std::nullopt;
    }
    return date;
}

int MonthOfText(std::string_view text, const MonthNames& months) {
    text = TrimmedCell(text);
    if (AllDigits(text)) {
        return LeadingInteger(text);
    }
    const auto found = months.find(text);
    return found == months.end() ? 0 : found->second;
}

// "... 14:30" or "...T14:30": a time of day after the date.
bool HasTimeOfDay(std::string_view text) {
    for (auto colon = text.find(':'); colon != std::string_view::npos;
         colon = text.find(':', colon + 1)) {
        std::size_t start = colon;
        while (start > 0 && IsDigit(text[start - 1]) && colon - start < 2) {
            --start;
        }
        if (start < colon && start > 0 && (text[start - 1] == ' ' || text[start - 1] == 'T') &&
            DigitsAt(text, colon + 1) == 2) {
            return true;
        }
    }
    return false;
}

// A month's name with a year after it: "Jan 26", "Januar 2026", "Mär-26".
std::optional<ImportDate> NamedMonthWithYear(std::string_view text, const MonthNames& months) {
    const auto separator = text.find_last_of(" -");
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const int year = YearOf(text.substr(separator + 1));
    const int month = MonthOfText(text.substr(0, separator), months);
    if (year == 0 || month == 0) {
        return std::nullopt;
    }
    return ImportDate{.day = 1, .month = month, .year = year};
}

// "05.03.2026", "5.3." or "03.2026" as a month (with its year), the day left out.
std::optional<ImportDate> DottedMonth(std::string_view text) {
    const std::size_t first = DigitsAt(text, 0);
    if (first == 0 || first >= text.size() || text[first] != '.') {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(first + 1);
    const std::size_t second = DigitsAt(rest, 0);
    if (second == 0) {
        return std::nullopt;
    }
    if (second == rest.size()) {
        // "03.2026": a month and its year.
        const int year = YearOf(rest);
        return year == 0 ? std::nullopt
                         : std::optional(
                               ImportDate{.day = 1, .month = LeadingInteger(text), .year = year});
    }
    if (rest[second] != '.') {
        return std::nullopt;
    }
    const std::string_view afterMonth = rest.substr(second + 1);
    const int year = YearBeforeTime(afterMonth);
    if (year == 0 && !afterMonth.empty()) {
        return std::nullopt;
    }
    return ImportDate{.day = 1, .month = LeadingInteger(rest), .year = year, .withDay = true};
}

ImportDate MonthDate(std::string_view text, const MonthNames& months) {
    if (const auto iso = IsoDate(text)) {
        return {.day = 1, .month = iso->month, .year = iso->year, .withDay = iso->day != 0};
    }
    if (const int month = MonthOfText(text, months); month != 0 || AllDigits(text)) {
        return {.day = 1, .month = month};
    }
    if (const auto named = NamedMonthWithYear(text, months)) {
        return *named;
    }
    return DottedMonth(text).value_or(ImportDate{.day = 1});
}

// The end of the integer at the start of a trimmed text as scanf's "%d" reads it, or npos
// without one.
std::size_t EndOfLeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    const auto digits = DigitsAt(text, pos);
    return digits == 0 ? std::string_view::npos : pos + digits;
}

ImportDate DayDate(std::string_view text, const MonthNames& months) {
    if (const auto iso = IsoDate(text)) {
        return *iso;
    }
    const auto dayEnd = EndOfLeadingInteger(text);
    if (dayEnd == std::string_view::npos) {
        return {};
    }
    ImportDate date{.day = LeadingInteger(text), .withDay = true};
    if (dayEnd < text.size() && text[dayEnd] == '.') {
        const auto monthText = text.substr(dayEnd + 1);
        const auto monthEnd = monthText.find('.');
        date.month = MonthOfText(monthText.substr(0, monthEnd), months);
        if (monthEnd != std::string_view::npos) {
            date.year = YearBeforeTime(monthText.substr(monthEnd + 1));
        }
    }
    return date;
}

// The first characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        // Continuation bytes of a character are 10xxxxxx.
        do {
            ++end;
        } while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
    return text.substr(0, end);
}

} // namespace

MonthNames BuildMonthNames(const XmlDocument& reference) {
    MonthNames names;
    for (const xmlNode* row : ReferenceRows(reference, "Monat")) {
        const int month = LeadingInteger(GetAttrText(row, "Code"));
        for (const char* attribute : {"Text", "Kurzname"}) {
            if (std::string name = GetAttrText(row, attribute); !name.empty()) {
                names.emplace(std::move(name), month);
            }
        }
    }
    // The short forms of spreadsheets: the names' first three letters ("Mär" beside "Mrz").
    for (const xmlNode* row : ReferenceRows(reference, "Monat")) {
        const std::string name = GetAttrText(row, "Text");
        names.emplace(std::string(FirstCharacters(name, 3)),
                      LeadingInteger(GetAttrText(row, "Code")));
    }
    return names;
}

ImportDate LeseDatum(std::string_view text, ImportDateForm form, const MonthNames& months) {
    text = TrimmedCell(text);
    ImportDate date =
        form == ImportDateForm::Monat ? MonthDate(text, months) : DayDate(text, months);
    date.withTime = HasTimeOfDay(text);
    return date;
}

bool IsNoDate(std::string_view text, const MonthNames& months) {
    text = TrimmedCell(text);
    return std::none_of(text.begin(), text.end(), IsDigit) && MonthOfText(text, months) == 0;
}

bool IsValidDayOfMonth(const ImportDate& date) {
    return IsDayOfMonth(date.day, date.month);
}

} // namespace tavir
