/*
 * Reads, writes and computes a station's annual total and maximum daily value of one quantity,
 * kept as attributes of mw rows under jahreswerte and max_tageswerte. Reading and writing both
 * pick the row through TotalRow, so they meet in the same one. The computations only read the
 * monthly or daily rows and hand back a proposal or a text; storing it is a separate call to
 * WriteAnnualTotals. In each of them an empty value is skipped, while a text that cannot be taken
 * as a number ends the computation.
 */
#include "document/AnnualTotals.h"

#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <array>
#include <vector>

namespace tavir {
namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::string TrailingBlanksRemoved(std::string text) {
    // For a text of blanks only, the search gives npos and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(kBlanks) + 1);
    return text;
}

// The total of a container: its first mw that carries the quantity, as the check finds it.
xmlNode* TotalRow(const xmlNode* station, const char* container, std::string_view key) {
    for (xmlNode* row : StationRows(station, container)) {
        if (HasAttr(row, key)) {
            return row;
        }
    }
    return nullptr;
}

// Appends a new mw when no row of the container carries the key, even if rows of other quantities
// exist. The new row has no key yet; until the caller sets it, TotalRow will not find it.
xmlNode* EnsureTotalRow(xmlNode* station, const char* container, std::string_view key) {
    xmlNode* row = TotalRow(station, container, key);
    return row ? row : AppendElement(EnsureContainer(station, container), "mw");
}

void SetOrRemoveAttr(xmlNode* element, std::string_view name, std::string_view value) {
    if (value.empty()) {
        RemoveAttr(element, name);
    } else {
        SetAttr(element, name, value);
    }
}

// Both points stay when only one part is there, so the position still tells day from month: day 5
// without a month gives "5..", which CleanDay turns into "5." and WriteAnnualTotals splits into
// day 5 and no month again.
std::string DayText(std::string_view day, std::string_view month) {
    return day.empty() && month.empty() ? std::string() : FormatText("%s.%s.", {day, month});
}

// A day as typed: blanks dropped and a run of points taken as one point.
std::string CleanDay(std::string_view typed) {
    std::string day;
    for (const char c : typed) {
        // The point is compared with what has been kept so far, not with the typed neighbour, so
        // points with blanks between them merge too: "5. .3" becomes "5.3".
        if (kBlanks.find(c) != std::string_view::npos || (c == '.' && day.ends_with('.'))) {
            continue;
        }
        day += c;
    }
    return day;
}

std::string MonthField(const XmlDocument& reference, int month, const char* field) {
    return GetAttrText(FindReferenceRow(reference, "Monat", std::to_string(month)), field);
}

// The quantity's value of a value row as a number; false when the row holds none or no number.
struct RowValue {
    std::string text;
    double number = 0.0;
    bool isNumber = false;
};

// Callers tell three cases apart: an empty text is no value, a text with isNumber false is a wrong
// one, and only with isNumber true does number count; its 0.0 is otherwise a filler.
RowValue ValueOf(const xmlNode* row, std::string_view key) {
    RowValue value;
    value.text = Trimmed(GetAttrText(row, key));
    const std::optional<double> number = NumberOf(value.text);
    value.isNumber = number.has_value();
    value.number = number.value_or(0.0);
    return value;
}

std::string ShownRowDay(const xmlNode* row) {
    return DayText(TrailingBlanksRemoved(GetAttrText(row, "t")),
                   TrailingBlanksRemoved(GetAttrText(row, "m")));
}

} // namespace

xmlNode* FindWithdrawalQuantity(const XmlDocument& data, const XmlDocument& reference,
                                int stationId) {
    const xmlNode* station = FindMessstelleById(data, stationId);
    return station ? EntnahmeMessgroesse(reference, ObjektartOfMessstelle(station)) : nullptr;
}

AnnualTotalsFields ReadAnnualTotals(const xmlNode* station, std::string_view key) {
    const xmlNode* total = TotalRow(station, "jahreswerte", key);
    const xmlNode* maximum = TotalRow(station, "max_tageswerte", key);
    // The day comes from the row that carries the maximum. Without such a row it is empty, even if
    // another row holds t and m.
    return {GetAttrText(total, key), Trimmed(GetAttrText(maximum, key)),
            maximum ? ShownRowDay(maximum) : std::string()};
}

AnnualTotalsFields WriteAnnualTotals(xmlNode* station, const XmlDocument& reference,
                                     const xmlNode* quantity, const AnnualTotalsFields& typed) {
    const std::string key = GetAttrText(quantity, "Attr");
    AnnualTotalsFields shown{
        StoredValue(typed.jahresentnahme, GetMessgroesseLimits(reference, key).precision),
        StoredValue(typed.maxTagesentnahme,
                    GetMessgroesseLimits(reference, key, "max_tageswerte").precision),
        CleanDay(typed.maxTag)};

    if (shown.jahresentnahme.empty()) {
        // Clearing goes through TotalRow rather than EnsureTotalRow, so an empty field creates
        // neither container nor row.
        Report::StoreRowValue(TotalRow(station, "jahreswerte", key), key, {});
    } else {
        SetAttr(EnsureTotalRow(station, "jahreswerte", key), key, shown.jahresentnahme);
    }

    if (shown.maxTagesentnahme.empty() && shown.maxTag.empty()) {
        // The day goes with its value; what else the total holds stays.
        xmlNode* maximum = TotalRow(station, "max_tageswerte", key);
        for (const std::string_view name :
             {std::string_view(key), std::string_view("t"), std::string_view("m")}) {
            // Each call works on the pointer the last one returned, not on the one held before it.
            maximum = Report::StoreRowValue(maximum, name, {});
        }
        return shown;
    }
    // "5.3." splits into day "5" and month "3", the text between the two points. Without a point
    // the whole text is the day and the month stays empty.
    const auto firstPoint = shown.maxTag.find('.');
    const std::string day = shown.maxTag.substr(0, firstPoint);
    std::string month;
    if (firstPoint != std::string::npos) {
        const auto secondPoint = shown.maxTag.find('.', firstPoint + 1);
        month = shown.maxTag.substr(firstPoint + 1, secondPoint == std::string::npos
                                                        ? std::string::npos
                                                        : secondPoint - firstPoint - 1);
    }
    // The key is set even when only a day was typed, because TotalRow finds a row by that
    // attribute; without it the day would not be read back. ReadAnnualTotals trims the blank to an
    // empty field.
    xmlNode* maximum = EnsureTotalRow(station, "max_tageswerte", key);
    // A day typed without a value is kept: the blank stands for the value still to come.
    SetAttr(maximum, key, shown.maxTagesentnahme.empty() ? " " : shown.maxTagesentnahme);
    SetOrRemoveAttr(maximum, "t", day);
    SetOrRemoveAttr(maximum, "m", month);
    return shown;
}

// Works in two passes: the monthly rows are summed and mark their months, then the daily rows of
// each unmarked month are added up separately. With 10 for each month from January to June and
// daily values of 2 and 3 in July, the totals are 60 and 65, and missingMonths names July to
// December.
AnnualWithdrawalProposal ComputeAnnualWithdrawal(const xmlNode* station,
                                                 const XmlDocument& reference,
                                                 const xmlNode* quantity) {
    const std::string key = GetAttrText(quantity, "Attr");
    AnnualWithdrawalProposal proposal;
    // kind keeps its default Message, so no total is offered. missingMonths may already hold names
    // when a daily value is refused.
    const auto refuse = [&](int number, const RowValue& value, const std::string& where) {
        proposal.message = FormatMessage(number, {value.text, where});
        return proposal;
    };

    double monthly = 0.0;
    bool anyMonthly = false;
    // 13 entries, so that months 1..12 index directly; entry 0 is unused.
    std::array<bool, 13> hasMonthlyValue{};
    for (const xmlNode* row : StationRows(station, Liste::Monatswerte)) {
        const RowValue value = ValueOf(row, key);
        if (value.text.empty()) {
            continue;
        }
        const int month = RowMonth(row);
        if (!value.isNumber) {
            const std::string name = MonthName(reference, month);
            return refuse(message::kMonatswertKeineZahl, value,
                          name.empty() ? GetAttrText(row, "m") : name);
        }
        monthly += value.number;
        anyMonthly = true;
        // The range check guards the array index. The value is in the sum already, whatever its
        // month, and two rows of one month both count.
        if (month >= 1 && month <= 12) {
            hasMonthlyValue[static_cast<std::size_t>(month)] = true;
        }
    }

    double daily = 0.0;
    bool anyDaily = false;
    const std::vector<xmlNode*> dailyRows = StationRows(station, Liste::Tageswerte);
    for (int month = 1; month <= 12; ++month) {
        if (hasMonthlyValue[static_cast<std::size_t>(month)]) {
            continue;
        }
        if (!proposal.missingMonths.empty()) {
            proposal.missingMonths += ", ";
        }
        proposal.missingMonths += MonthField(reference, month, "Kurzname");
        for (const xmlNode* row : dailyRows) {
            const RowValue value = ValueOf(row, key);
            // The month is compared before the number is judged, so a daily text that is no number
            // matters only in a month without a monthly value.
            if (value.text.empty() || RowMonth(row) != month) {
                continue;
            }
            if (!value.isNumber) {
                return refuse(message::kTageswertKeineZahl, value, ShownRowDay(row));
            }
            daily += value.number;
            anyDaily = true;
        }
    }

    if (!anyMonthly && !anyDaily) {
        proposal.message = FormatMessage(message::kKeineMesswerte);
        return proposal;
    }
    const int precision = GetMessgroesseLimits(reference, key).precision;
    // Rounding is done once, on the sums: at precision 1, two values of 0.04 give 0.1, where
    // rounding each first would give 0. With daily values alone this total is a formatted 0, which
    // anyMonthlyValue tells from a real sum.
    proposal.withoutDailyValues = StoredValueOf(monthly, precision);
    proposal.withDailyValues = StoredValueOf(monthly + daily, precision);
    proposal.anyMonthlyValue = anyMonthly;
    // The choice depends on daily values found, not on months missing: if the missing months have
    // none, both totals are equal and a plain question is enough.
    if (anyDaily) {
        proposal.kind = AnnualWithdrawalProposal::Kind::Choice;
    } else {
        proposal.kind = AnnualWithdrawalProposal::Kind::Question;
        proposal.question = FormatMessage(message::kJahresentnahmeUebernehmen,
                                          {AnnualValueLabel(quantity, "jahreswerte"),
                                           std::string_view(proposal.withoutDailyValues)});
    }
    return proposal;
}

// Unlike ComputeAnnualWithdrawal, this passes each value through CheckedNumber with the quantity's
// limits. One refused value gives up the whole sum, so the caller never gets a partial total.
std::optional<std::string> MonthlyTotal(const xmlNode* station, const xmlNode* quantity) {
    const std::string key = GetAttrText(quantity, "Attr");
    const MessgroesseLimits limits = LimitsOfMessgroesse(quantity);
    double total = 0.0;
    bool any = false;
    for (const xmlNode* row : StationRows(station, Liste::Monatswerte)) {
        const std::string text = ValueText(row, key);
        if (text.empty()) {
            continue;
        }
        const std::optional<double> number = CheckedNumber(text, limits);
        if (!number) {
            return std::nullopt;
        }
        total += *number;
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    return StoredValueOf(total, limits.precision);
}

MaxDailyProposal FindMaxDailyWithdrawal(const xmlNode* station, const xmlNode* quantity) {
    const std::string key = GetAttrText(quantity, "Attr");
    MaxDailyProposal proposal;
    const xmlNode* maximum = nullptr;
    RowValue maximumValue;
    for (const xmlNode* row : StationRows(station, Liste::Tageswerte)) {
        const RowValue value = ValueOf(row, key);
        if (value.text.empty()) {
            continue;
        }
        if (!value.isNumber) {
            proposal.message = FormatMessage(message::kTageswertKeineZahlFuerMaximum,
                                             {value.text, ShownRowDay(row)});
            return proposal;
        }
        // The first number is taken whatever its size, so a year of zeros still has a maximum. The
        // strict comparison keeps the earlier row: of 12, 15 and 15 the second is proposed.
        if (!maximum || value.number > maximumValue.number) {
            maximum = row;
            maximumValue = value;
        }
    }
    if (!maximum) {
        proposal.message = FormatMessage(message::kKeineTageswerte);
        return proposal;
    }
    // The proposal shows the row's own trimmed text with a decimal comma; it is not rounded to the
    // quantity's precision here.
    proposal.value = maximumValue.text;
    DecimalToComma(proposal.value);
    proposal.day = ShownRowDay(maximum);
    proposal.question =
        FormatMessage(message::kMaxTagesentnahmeUebernehmen,
                      {AnnualValueLabel(quantity, "max_tageswerte"),
                       std::string_view(proposal.value), std::string_view(proposal.day)});
    return proposal;
}

} // namespace tavir
