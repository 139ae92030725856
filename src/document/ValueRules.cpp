/*
 * Turns typed or computed values into the text the document stores, and reads stored text back as
 * numbers, months and days. Both writers end in FormatNumber, so rounding and the decimal comma
 * come from one place.
 */
#include "document/ValueRules.h"

#include "document/DayText.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"

#include <cmath>

namespace tavir {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr int kComputedDecimals = 6;

} // namespace

std::string StoredValue(std::string_view typed, int precision) {
    const auto first = typed.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    std::string text(typed.substr(first, typed.find_last_not_of(kWhiteSpace) + 1 - first));
    FormatNumber(text, precision);
    return text;
}

std::string StoredValueOf(double value, int precision) {
    // A difference of equal levels is no "-0,00".
    if (std::abs(value) < 5e-7) {
        // 5e-7 is half a unit of the sixth decimal: -0.0000004 would print as -0.000000, so its
        // sign is dropped first.
        value = 0.0;
    }
    std::string text = FormatText("%.*f", {Fixed{kComputedDecimals, value}});
    FormatNumber(text, precision);
    return text;
}

std::optional<double> NumberOf(std::string_view text) {
    double value = 0.0;
    // ParseNumber takes the empty text for 0, so a missing value is ruled out beforehand.
    if (text.empty() || !ParseNumber(text, value)) {
        return std::nullopt;
    }
    return value;
}

std::string ValueText(const xmlNode* element, std::string_view key) {
    std::string text = GetAttrText(element, key);
    // For all-blank text npos + 1 wraps to 0 and everything is erased.
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);
    return text;
}

std::optional<double> ValueNumber(const xmlNode* row, std::string_view key) {
    return NumberOf(ValueText(row, key));
}

int RowMonth(const xmlNode* row) {
    return DayOrMonthNumber(GetAttrText(row, "m")).value_or(0);
}

int RowDay(const xmlNode* row) {
    return DayOrMonthNumber(GetAttrText(row, "t")).value_or(0);
}

} // namespace tavir
