/*
 * Strips thousands separators from a copy and returns it only if ParseNumber accepts it.
 */
#include "exchange/ImportNumber.h"

#include "document/ValueFormats.h"
#include "exchange/ImportCell.h"

#include <algorithm>

namespace tavir {

std::string NormalizeImportNumber(std::string_view cell, Dezimaltrennzeichen separator) {
    const std::string_view trimmed = TrimmedCell(cell);
    std::string text(trimmed);
    if (separator == Dezimaltrennzeichen::Komma) {
        std::erase(text, '.');
    } else {
        // Commas must go before the point becomes one: 1,234.5 turns into 1234.5, then 1234,5.
        std::erase(text, ',');
        DecimalToComma(text);
    }
    double value = 0.0;
    return ParseNumber(text, value) ? text : std::string(trimmed);
}

} // namespace tavir
