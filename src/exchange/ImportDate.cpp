/*
 * Reads the day and month of a cell, with the month given as a number or as a name from the
 * reference data. BuildMonthNames makes the lookup table once, LeseDatum uses it for each cell,
 * and IsValidDayOfMonth judges the result separately, since reading alone does not reject a cell.
 */
#include "exchange/ImportDate.h"

#include "document/DayText.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"
#include "exchange/ImportCell.h"

#include <algorithm>
#include <utility>

namespace tavir {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int MonthOfText(std::string_view text, const MonthNames& months) {
    text = TrimmedCell(text);
    // Only text made up of digits counts as a number; anything else, such as "3a", is looked up as
    // a name and gives 0 if unknown.
    if (!text.empty() && std::all_of(text.begin(), text.end(), IsDigit)) {
        return LeadingInteger(text);
    }
    const auto found = months.find(text);
    return found == months.end() ? 0 : found->second;
}

// The end of the integer at the start of a trimmed text as scanf's "%d" reads it, or npos
// without one.
std::size_t EndOfLeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    const auto digits = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos == digits ? std::string_view::npos : pos;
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
    return names;
}

ImportDate LeseDatum(std::string_view text, ImportDateForm form, const MonthNames& months) {
    text = TrimmedCell(text);
    if (form == ImportDateForm::Monat) {
        // The day is set to 1 so that the same validity check serves both forms.
        return {1, MonthOfText(text, months)};
    }
    const auto dayEnd = EndOfLeadingInteger(text);
    if (dayEnd == std::string_view::npos) {
        return {};
    }
    // The month stays 0 unless a dot directly follows the day.
    ImportDate date{LeadingInteger(text), 0};
    if (dayEnd < text.size() && text[dayEnd] == '.') {
        const auto monthText = text.substr(dayEnd + 1);
        // "15.3.2024" leaves "3.2024" after the day, cut at the dot to "3", giving day 15 and
        // month 3. Without a second dot the whole rest is the month; a year is ignored.
        date.month = MonthOfText(monthText.substr(0, monthText.find('.')), months);
    }
    return date;
}

bool IsValidDayOfMonth(const ImportDate& date) {
    return IsDayOfMonth(date.day, date.month);
}

} // namespace tavir
