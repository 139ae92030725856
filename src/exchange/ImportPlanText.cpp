/*
 * Puts a finished ImportPlan into words for the dialog; the plan itself is only read. PlanNotes
 * goes through the plan's findings in a fixed order and adds a note for each that applies, closing
 * with either the refusal or the number of rows to be stored. RangeQuestion and
 * DoubtfulNumberQuestion word the questions that need an answer before values are replaced or
 * changed. The wording comes from numbered messages through FormatMessage, so the arguments here
 * have to match what each message expects. The daily flag decides throughout whether dates appear
 * as days or as month names, and has to fit the list the plan was made for.
 */
#include "exchange/ImportPlanText.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReferenceData.h"

#include <algorithm>

namespace tavir {
namespace {

// Days or months, and rows of each, named at most in a note; the count tells of the rest.
constexpr std::size_t kNamedAtMost = 3;

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// "05.03." in the daily list, "März" in the monthly list.
std::string DateText(const ImportDate& date, const XmlDocument& reference, bool daily) {
    return daily ? TwoDigits(date.day) + '.' + TwoDigits(date.month) + '.'
                 : MonthName(reference, date.month);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The comma depends on the text so far, not on the position, so an empty list gives an
        // empty text and a single part stands without a comma.
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

std::string OtherYearsNote(const std::map<int, std::size_t>& otherYears, int beobachtungsjahr) {
    std::size_t rows = 0;
    std::vector<std::string> years;
    // The map is sorted by year, so {2003: 4, 2005: 2} gives 6 rows and "2003, 2005".
    for (const auto& [year, count] : otherYears) {
        rows += count;
        years.push_back(std::to_string(year));
    }
    const auto count = static_cast<long long>(rows);
    // The message for a single row takes no count, so its arguments start with the report's year;
    // the plural one starts with the count.
    return rows == 1 ? FormatMessage(message::kRowOfOtherYear, {beobachtungsjahr, Joined(years)})
                     : FormatMessage(message::kRowsOfOtherYears,
                                     {count, beobachtungsjahr, Joined(years)});
}

std::string DuplicatesNote(const std::vector<DuplicateDate>& duplicates,
                           const XmlDocument& reference, bool daily) {
    std::vector<std::string> named;
    for (std::size_t i = 0; i < duplicates.size() && i < kNamedAtMost; ++i) {
        std::vector<std::string> rows;
        for (const std::size_t row : duplicates[i].rows) {
            // The limit is tested before a row is added, so the ellipsis appears only when a
            // fourth row exists: rows 4, 9, 12 and 20 give "4, 9, 12, …", while three rows are
            // listed in full.
            if (rows.size() == kNamedAtMost) {
                rows.emplace_back("…");
                break;
            }
            rows.push_back(std::to_string(row));
        }
        named.push_back(
            FormatMessage(message::kDuplicateRows,
                          {DateText(duplicates[i].date, reference, daily), Joined(rows)}));
    }
    if (duplicates.size() > kNamedAtMost) {
        named.emplace_back("…");
    }
    // The count covers all duplicates, including those the ellipsis stands for.
    return FormatMessage(daily ? message::kDuplicateDays : message::kDuplicateMonths,
                         {static_cast<long long>(duplicates.size()), Joined(named)});
}

} // namespace

// Dates are written as days without asking for the list, since BuildZuordnungen offers meter
// readings for daily values only. Every day is named here; kNamedAtMost does not apply.
std::string FallingMeterNote(const ImportPlan& plan, const XmlDocument& reference) {
    std::vector<std::string> days;
    for (const ImportDate& day : plan.fallingMeterDays) {
        days.push_back(DateText(day, reference, true));
    }
    return FormatMessage(message::kFallingMeter, {Joined(days)});
}

std::string IncompleteMonthsText(const ImportPlan& plan, const XmlDocument& reference) {
    std::vector<std::string> months;
    for (const DaysOfMonth& month : plan.incompleteMonths) {
        months.push_back(
            FormatMessage(message::kDaysOfMonth,
                          {MonthName(reference, month.month), static_cast<long long>(month.days),
                           static_cast<long long>(month.daysInMonth)}));
    }
    return Joined(months);
}

std::vector<std::string> PlanNotes(const ImportPlan& plan, const XmlDocument& reference, bool daily,
                                   int beobachtungsjahr) {
    std::vector<std::string> notes;
    if (!plan.otherYears.empty()) {
        notes.push_back(OtherYearsNote(plan.otherYears, beobachtungsjahr));
    }
    if (!plan.duplicates.empty()) {
        notes.push_back(DuplicatesNote(plan.duplicates, reference, daily));
    }
    if (plan.hiddenLeftOut) {
        notes.push_back(FormatMessage(message::kHiddenLeftOut));
    }
    if (plan.rowsWithoutDate == 1) {
        notes.push_back(FormatMessage(message::kRowWithoutDate));
    } else if (plan.rowsWithoutDate > 1) {
        notes.push_back(FormatMessage(message::kRowsWithoutDate,
                                      {static_cast<long long>(plan.rowsWithoutDate)}));
    }
    // rowsOfReadings only decides whether the note appears; the number shown is that of the
    // readings that went into those rows.
    if (plan.rowsOfReadings > 0) {
        notes.push_back(
            FormatMessage(daily ? message::kReadingsToDailyValues : message::kDailyToMonthlyValues,
                          {static_cast<long long>(plan.readingsTotalled)}));
    }
    if (!plan.incompleteMonths.empty()) {
        notes.push_back(
            FormatMessage(message::kIncompleteMonths, {IncompleteMonthsText(plan, reference)}));
    }
    if (plan.fromMeterReadings) {
        notes.push_back(FormatMessage(message::kFromMeterReadings));
    }
    if (!plan.fallingMeterDays.empty()) {
        notes.push_back(FallingMeterNote(plan, reference));
    }
    // A refusal takes the place of the count, because nothing is stored then. The count is of rows
    // to be stored, not of grid rows: 48 readings from two days count as 2.
    if (!plan.refusal.empty()) {
        notes.push_back(plan.refusal);
    } else if (plan.sourceRows.size() == 1) {
        notes.push_back(FormatMessage(message::kOneRowTaken));
    } else {
        notes.push_back(
            FormatMessage(message::kRowsTaken, {static_cast<long long>(plan.sourceRows.size())}));
    }
    return notes;
}

std::string RangeQuestion(const ImportPlan& plan, const XmlDocument& reference, bool daily) {
    // The keys follow the grid, not the calendar, so the range has to be searched for. DateKey
    // makes numeric order time order: 3 May is 5 * 32 + 3 = 163 and 14 February 2 * 32 + 14 = 78,
    // so the range starts in February. The plan must hold at least one row, otherwise there is no
    // date to read.
    const auto [first, last] = std::ranges::minmax_element(plan.keys);
    const auto dateAt = [&](auto key) {
        // dates and keys run in parallel, so the position of a key is also that of its date.
        return DateText(plan.dates[static_cast<std::size_t>(key - plan.keys.begin())], reference,
                        daily);
    };
    const bool one = plan.otherValues == 1;
    const int message = daily ? (one ? message::kOtherDayKept : message::kOtherDaysKept)
                              : (one ? message::kOtherMonthKept : message::kOtherMonthsKept);
    return FormatMessage(message,
                         {dateAt(first), dateAt(last), static_cast<long long>(plan.otherValues)}) +
           "\n\n" + FormatMessage(message::kWhichValuesToReplace);
}

// The plan knows the column only by its index, so the caller supplies the title. The row already
// counts from 1 and is shown as it is.
std::string DoubtfulNumberQuestion(const DoubtfulNumber& doubtful, const std::string& columnTitle) {
    return FormatMessage(message::kDoubtfulNumber, {static_cast<long long>(doubtful.row),
                                                    columnTitle, doubtful.cell, doubtful.number});
}

} // namespace tavir
