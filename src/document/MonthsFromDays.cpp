/*
 * Derives monthly values of a station from its daily rows in two steps. PlanMonthsFromDays
 * computes the values and notes incompletely covered months without changing the tree;
 * StoreMonthsFromDays then writes them into the station. Storing does not look again for existing
 * values, so a plan fits only the station it was made from, with its monthly rows unchanged since.
 */
#include "document/MonthsFromDays.h"

#include "document/ElementIds.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

#include <algorithm>
#include <array>
#include <set>

namespace tavir {
namespace {

constexpr int kMonths = 12;

bool IsWithinMonths(int month) {
    return month >= 1 && month <= kMonths;
}

} // namespace

// Callers must pass a month from 1 to 12, since month - 1 indexes the table. Year 0 means unknown
// and is excluded explicitly, because 0 % 400 == 0 would make it a leap year.
int DaysInMonth(int month, int year) {
    constexpr std::array kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year != 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Adds up the full months before: 1 March is day 61 in 2024 (31 + 29 + 1), day 60 in 2023.
int DayOfYear(int month, int day, int year) {
    int before = 0;
    for (int earlier = 1; earlier < month; ++earlier) {
        before += DaysInMonth(earlier, year);
    }
    return before + day;
}

bool IsSummedQuantity(const std::string& key) {
    return key == "mg_Entn" || key == "mg_Abl";
}

MonthsFromDaysPlan PlanMonthsFromDays(const xmlNode* station, const XmlDocument& reference,
                                      int beobachtungsjahr) {
    MonthsFromDaysPlan plan;
    const std::vector<xmlNode*> monthly = StationRows(station, Liste::Monatswerte);
    const std::vector<xmlNode*> daily = StationRows(station, Liste::Tageswerte);
    // Kept across all quantities; a set counts a day once even when several quantities have a
    // value on it.
    std::array<std::set<int>, kMonths> daysOfMonth;
    std::array<bool, kMonths> filled{};
    for (const xmlNode* quantity :
         MessgroessenOfObjektart(reference, ObjektartOfMessstelle(station))) {
        const std::string key = GetAttrText(quantity, "Attr");
        if (key == "mph") {
            continue; // a height, not a value of the month
        }
        const MessgroesseLimits limits = LimitsOfMessgroesse(quantity);
        std::array<double, kMonths> totals{};
        std::array<int, kMonths> counts{};
        for (const xmlNode* row : daily) {
            const int month = RowMonth(row);
            const auto number = CheckedNumber(ValueText(row, key), limits);
            // Rows without an accepted number raise neither total nor count, so they do not pull
            // down a mean.
            if (IsWithinMonths(month) && number) {
                totals[month - 1] += *number;
                ++counts[month - 1];
                daysOfMonth[month - 1].insert(RowDay(row));
            }
        }
        for (int month = 1; month <= kMonths; ++month) {
            // Any text in a monthly row blocks the computed value, even one that is not a number.
            const bool hasMonthly = std::ranges::any_of(monthly, [&](const xmlNode* row) {
                return RowMonth(row) == month && !ValueText(row, key).empty();
            });
            if (hasMonthly || counts[month - 1] == 0) {
                continue;
            }
            const double total = totals[month - 1];
            // Daily values 2, 4 and 6 give 12 for a summed quantity, otherwise their mean 4.
            const double value = IsSummedQuantity(key) ? total : total / counts[month - 1];
            plan.values.push_back({month, key, StoredValueOf(value, limits.precision)});
            filled[month - 1] = true;
        }
    }
    for (int month = 1; month <= kMonths; ++month) {
        const int days = static_cast<int>(daysOfMonth[month - 1].size());
        const int inMonth = DaysInMonth(month, beobachtungsjahr);
        if (filled[month - 1] && days < inMonth) {
            plan.incompleteMonths.push_back({month, days, inMonth});
        }
    }
    // Brings the values of a month together, which StoreMonthsFromDays needs to list each month
    // once.
    std::ranges::stable_sort(plan.values, {}, &MonthFromDays::month);
    return plan;
}

std::vector<int> StoreMonthsFromDays(xmlNode* station, const MonthsFromDaysPlan& plan,
                                     bool withIncomplete) {
    std::vector<int> months;
    for (const MonthFromDays& value : plan.values) {
        const bool incomplete = std::ranges::any_of(
            plan.incompleteMonths, [&](const DaysOfMonth& m) { return m.month == value.month; });
        if (incomplete && !withIncomplete) {
            continue;
        }
        // Read anew for each value, because the previous one may have added the month's row; with
        // an old list a second quantity would create a second row for that month.
        const std::vector<xmlNode*> monthly = StationRows(station, Liste::Monatswerte);
        auto row = std::ranges::find_if(
            monthly, [&](const xmlNode* mw) { return RowMonth(mw) == value.month; });
        xmlNode* target = row != monthly.end() ? *row : nullptr;
        if (!target) {
            target = AppendElementWithId(EnsureContainer(station, "monatswerte"), "mw");
            SetAttr(target, "m", std::to_string(value.month));
        }
        SetAttr(target, value.key, value.value);
        if (months.empty() || months.back() != value.month) {
            months.push_back(value.month);
        }
    }
    return months;
}

} // namespace tavir
