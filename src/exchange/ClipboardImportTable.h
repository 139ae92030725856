#pragma once

#include "exchange/ImportNumber.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavir {

// Tabular text as a spreadsheet copies it: one row per line, the fields separated by tabs.
struct ImportTable {
    std::vector<std::vector<std::string>> rows;
    // Fields of the widest row.
    std::size_t fieldCount = 0;
    // The rows and columns a workbook hides; empty when it hides none or the rows were pasted.
    std::vector<bool> hiddenRows;
    std::vector<bool> hiddenColumns;

    // The field, or the empty text for a column beyond the end of the row.
    const std::string& Cell(std::size_t row, std::size_t column) const;
    bool RowHidden(std::size_t row) const { return row < hiddenRows.size() && hiddenRows[row]; }
    bool ColumnHidden(std::size_t column) const {
        return column < hiddenColumns.size() && hiddenColumns[column];
    }
    bool HasHidden() const;
};

// The separators that the table's numbers show (SeparatorVotes).
Dezimaltrennzeichen SeparatorOfTable(const ImportTable& table);

// Splits the text into rows at line breaks (LF, CR LF) and into fields at tabs. Lines that hold
// nothing but tabs and blanks are left out.
ImportTable ParseClipboardText(std::string_view text);

} // namespace tavir
