#pragma once

#include "exchange/SheetCells.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavir {

class ZipArchive;

// The names of the sheets of an .xlsx workbook, in the workbook's order.
std::vector<std::string> XlsxSheetNames(const ZipArchive& archive);

// The cells of a sheet (counted from 0): shared and inline strings as text, numbers as values,
// and numbers in a cell whose style is a date or time format as dates.
Sheet ReadXlsxSheet(const ZipArchive& archive, std::size_t index);

} // namespace tavir
