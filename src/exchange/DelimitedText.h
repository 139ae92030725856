#pragma once

#include "exchange/SheetCells.h"

#include <cstddef>
#include <string_view>

namespace tavir {

// The separator of the fields: tab, semicolon or comma, whichever occurs (outside quotes) in the
// most of the first lines, in that order when several do; a tab when none occurs.
char GuessSeparator(std::string_view text);

// Fields between separators, one row per line (LF, CR LF or CR). A field that begins with a
// double quote may hold separators, line breaks and doubled quotes up to its closing quote; one
// whose quote is never closed is refused with ImportFileError, which names its line.
Sheet ReadDelimitedText(std::string_view text, char separator,
                        std::size_t maxCells = kMaxImportCells);

} // namespace tavir
