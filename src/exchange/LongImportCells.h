#pragma once

#include "exchange/ClipboardImportTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavir {

class C_ImportColumns;

// The most characters a cell of an imported column may hold: no date and no value of any
// quantity comes near it, and a data file with such a value would be refused when it is opened
// again.
constexpr long long kMaxImportCellCharacters = 1000;

// The message that refuses the rows from firstRow on when a cell of a column that is imported
// (the date or a quantity) is longer than that, naming its row (counted from 1, as the grid shows
// it) and its column; the empty text when there is none.
std::string LongImportCellRefusal(const ImportTable& table, const C_ImportColumns& columns,
                                  std::size_t firstRow);

// The cell as the grid shows it: one longer than the limit is cut there and ends in "…", as it
// cannot be imported anyway, and measuring and drawing megabytes of text would hold the window
// for many seconds.
std::string ShownImportCell(std::string_view cell);

} // namespace tavir
