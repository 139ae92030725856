/*
 * Reads pasted number cells that may follow either separator convention. NormalizeImportNumber
 * rewrites a cell into the decimal comma form, with ParseNumber deciding whether the result counts
 * as a number. Because it removes thousands separators wherever they stand,
 * NumberWithoutItsDecimals finds the cells whose decimals would be swallowed that way.
 * SeparatorVotes works the other way round: it is fed cell by cell and suggests the convention to
 * pass to the other two.
 */
#include "exchange/ImportNumber.h"

#include "document/ValueFormats.h"
#include "exchange/ImportCell.h"

#include <algorithm>

namespace tavir {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char ThousandsSeparator(Dezimaltrennzeichen separator) {
    return separator == Dezimaltrennzeichen::Komma ? '.' : ',';
}

// Digits in groups: the first of one to three digits, every further one of three after the
// separator ("1.234.567").
bool IsGrouped(std::string_view digits, char separator) {
    std::size_t group = 0;
    bool first = true;
    for (const char c : digits) {
        if (c == separator) {
            // A separator closes the group before it: ".123" fails on an empty group, "1234.567"
            // on a first group of four, "1.23.456" on a later group of two.
            if (group == 0 || group > 3 || (!first && group != 3)) {
                return false;
            }
            first = false;
            group = 0;
        } else if (IsDigit(c)) {
            ++group;
        } else {
            return false;
        }
    }
    return group > 0 && (first || group == 3);
}

} // namespace

std::string NormalizeImportNumber(std::string_view cell, Dezimaltrennzeichen separator) {
    const std::string_view trimmed = TrimmedCell(cell);
    std::string text(trimmed);
    if (separator == Dezimaltrennzeichen::Komma) {
        std::erase(text, '.');
    } else {
        // The commas must go before the point becomes one, or the new decimal comma would be
        // erased with them: "1,234.5" turns into "1234.5", then "1234,5".
        std::erase(text, ',');
        DecimalToComma(text);
    }
    double value = 0.0;
    return ParseNumber(text, value) ? text : std::string(trimmed);
}

std::optional<std::string> NumberWithoutItsDecimals(std::string_view cell,
                                                    Dezimaltrennzeichen separator) {
    const std::string_view text = TrimmedCell(cell);
    const auto last = text.find_last_of(ThousandsSeparator(separator));
    const std::size_t decimals = last == std::string_view::npos ? 0 : text.size() - last - 1;
    // Testing for 0 first keeps npos out of the iterator arithmetic. Three digits are left alone
    // as an ordinary group: "1.234" gives nullopt, "2301.45" has two and goes on.
    if (decimals == 0 || decimals > 2 ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(last) + 1, text.end(), IsDigit)) {
        return std::nullopt;
    }
    std::string number = NormalizeImportNumber(text, separator);
    double value = 0.0;
    // NormalizeImportNumber hands back text that is no number unchanged, so the result has to be
    // parsed again to tell the two cases apart.
    if (!ParseNumber(number, value)) {
        return std::nullopt;
    }
    return number;
}

void SeparatorVotes::Count(std::string_view cell) {
    std::string_view text = TrimmedCell(cell);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const auto last = text.find_last_of(".,");
    // No vote without a separator, with one at the very end ("12."), or when anything but digits
    // follows the last one, such as a unit.
    if (last == std::string_view::npos || last + 1 == text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(last) + 1, text.end(), IsDigit)) {
        return;
    }
    const char decimal = text[last];
    const char other = decimal == '.' ? ',' : '.';
    const std::string_view whole = text.substr(0, last);
    const std::size_t decimals = text.size() - last - 1;
    const auto vote = [this](char decimalSeparator) {
        ++(decimalSeparator == ',' ? m_komma : m_punkt);
    };
    if (whole.find(decimal) != std::string_view::npos) {
        // The same sign more than once groups thousands: "1.234.567" is written with the comma.
        if (IsGrouped(text, decimal)) {
            vote(other);
        }
    } else if (whole.find(other) != std::string_view::npos) {
        if (IsGrouped(whole, other)) {
            vote(decimal); // "1.234,5"
        }
    } else if (!whole.empty() && std::all_of(whole.begin(), whole.end(), IsDigit) &&
               decimals != 3) {
        vote(decimal); // "2301.45"; "1.234" could be either
    }
}

Dezimaltrennzeichen SeparatorVotes::Suggested() const {
    return m_punkt > m_komma ? Dezimaltrennzeichen::Punkt : Dezimaltrennzeichen::Komma;
}

} // namespace tavir
