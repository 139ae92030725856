/*
 * Turns typed, imported and computed values into one stored text form and reads attributes back as
 * numbers. Text is trimmed here and handed to FormatNumber and ParseNumber, which do the rounding
 * and reading. The checked readers test the range first, then round, so the caller gets the
 * rounded value.
 */
#include "document/ValueRules.h"

#include "document/DayText.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"

#include <cmath>

namespace tavir {
namespace {

// The number scan skips these only in front of a number, so "3,5 " parses only once its end is
// cut.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
// A computed number is exact to this many decimals before it is rounded to its precision.
constexpr int kComputedDecimals = 10;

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

// Ten decimals hide binary noise: 2.675, held as 2.67499999..., is written "2.6750000000" and so
// becomes "2,68" at precision 2.
std::string StoredValueOf(double value, int precision) {
    std::string text = FormatText("%.*f", {Fixed{kComputedDecimals, value}});
    FormatNumber(text, precision);
    // A difference of equal levels, or one too small for the precision, is no "-0,00".
    if (text.starts_with('-') && text.find_first_not_of("-0,") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::optional<double> NumberOf(std::string_view text) {
    double value = 0.0;
    // ParseNumber takes the empty text as 0 and an overflow such as 1e999 as infinity, so both
    // need a test of their own.
    if (text.empty() || !ParseNumber(text, value) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> CheckedValue(std::string_view text, const MessgroesseLimits& limits) {
    double value = 0.0;
    // Blank text is refused first: cut to nothing it would count as 0 and pass a range that
    // includes 0.
    if (text.find_first_not_of(kWhiteSpace) == std::string_view::npos ||
        !CheckNumberRange(text.substr(0, text.find_last_not_of(kWhiteSpace) + 1), value,
                          limits.minimum, limits.maximum)) {
        return std::nullopt;
    }
    return StoredValue(text, limits.precision);
}

std::optional<double> CheckedNumber(std::string_view text, const MessgroesseLimits& limits) {
    const std::optional<std::string> stored = CheckedValue(text, limits);
    const std::optional<double> number = stored ? NumberOf(*stored) : std::nullopt;
    // "-0" is the number 0, which every reader shows as "0,00".
    return number ? std::optional<double>(*number + 0.0) : std::nullopt;
}

std::string ValueText(const xmlNode* element, std::string_view key) {
    std::string text = GetAttrText(element, key);
    // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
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
