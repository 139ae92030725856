#pragma once

#include "exchange/ClipboardImportTable.h"
#include "exchange/ImportColumns.h"
#include "exchange/ImportDate.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavir {

// Where the data of a table begins, and what its header line says of the columns.
struct ImportLayout {
    // The row above the data whose texts name the columns (counted from 0), if there is one.
    std::optional<std::size_t> headerRow;
    // The first row whose date column holds a date (counted from 0): a logger's preamble and the
    // header line lie above it.
    std::size_t firstDataRow = 0;
};

// Finds the first row of data: the first one whose date column (as the columns are assigned)
// reads as a date, and the header line right above it when that row holds texts without digits.
ImportLayout DetectLayout(const ImportTable& table, const C_ImportColumns& columns,
                          const MonthNames& months);

// Assigns the columns that the header line names: a date, time or month heading to the date
// form its cells show (daily values: a day; monthly values: a month, or days to be totalled),
// a quantity's name or one of its usual words ("Ruhewasserstand", "Förderstrom", "Temperatur",
// "NN+m" for a level in NN+m) to that quantity. Columns that no heading names keep their place.
void AssignByHeadings(const ImportTable& table, const ImportLayout& layout,
                      const MonthNames& months, C_ImportColumns& columns);

} // namespace tavir
