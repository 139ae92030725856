#pragma once

#include <libxml/tree.h>

#include <span>
#include <string>
#include <string_view>

struct _xsltStylesheet;

namespace tavir {

// What the rows of a value table are built from.
struct ValueTable {
    const xmlNode* list = nullptr;        // the monatswerte or tageswerte element
    std::span<xmlNode* const> quantities; // the Messgroesse entries of its columns, in order
    std::span<xmlNode* const> months;     // the reference list Monat, for the month names
    std::string_view year;                // the observation year, for the dates
};

// The value rows of a report's value table as the HTML the page writes for them: one row per mw
// child of the list, sorted by month and day as numbers (rows without a number first, equal
// rows in document order), classes a and b in turn; the date (daily values) or the month's
// short name, then for each quantity its value in the number form and, for a level below the
// measuring point, the absolute level. Numbers are written with the stylesheet's decimal
// formats, exactly as format-number writes them there. Empty for a list without rows.
std::string ValueTableRows(const ValueTable& table, _xsltStylesheet* style);

} // namespace tavir
