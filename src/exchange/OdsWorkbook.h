#pragma once

#include "exchange/SheetCells.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavir {

class ZipArchive;

// Whether the workbook was saved with a password: its parts are encrypted.
bool IsEncryptedOds(const ZipArchive& archive);

// The names of the tables of an .ods workbook, in the workbook's order.
std::vector<std::string> OdsSheetNames(const ZipArchive& archive);

// The cells of a table (counted from 0): numbers by their value, dates by their date value,
// other cells by their text. Repeated rows and columns are repeated; empty ones at the end,
// which spreadsheets write to fill the sheet, cost nothing.
Sheet ReadOdsSheet(const ZipArchive& archive, std::size_t index);

} // namespace tavir
