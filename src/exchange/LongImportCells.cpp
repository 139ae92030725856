/*
 * Finds import cells longer than the limit, counted in UTF-8 characters and not in bytes. A single
 * scan gives the byte where the first surplus character begins, and both callers rest on it: the
 * import is refused at the first such cell, row by row, and the display cuts the text there.
 */
#include "exchange/LongImportCells.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportColumns.h"

#include <string_view>

namespace tavir {
namespace {

// Continuation bytes have the form 10xxxxxx, so "ä" (C3 A4) counts once.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Where the character after the limit begins in UTF-8 text; npos when there is none.
std::size_t EndOfTheLimit(std::string_view cell) {
    // A text never has more characters than bytes, so short cells need no scan.
    if (cell.size() <= static_cast<std::size_t>(kMaxImportCellCharacters)) {
        return std::string_view::npos;
    }
    long long characters = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // Compared before counting: the 1001st character finds 1000 and gives its offset, while
        // exactly 1000 pass.
        if (StartsCharacter(cell[i]) && characters++ == kMaxImportCellCharacters) {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string LongImportCellRefusal(const ImportTable& table, const C_ImportColumns& columns,
                                  std::size_t firstRow) {
    for (std::size_t row = firstRow; row < table.rows.size(); ++row) {
        for (std::size_t column = 0; column < columns.ColumnCount(); ++column) {
            const Zuordnung& entry = columns.EntryOf(column);
            if (entry.Imported() &&
                EndOfTheLimit(table.Cell(row, column)) != std::string_view::npos) {
                return FormatMessage(message::kCellTooLong, {static_cast<long long>(row + 1),
                                                             entry.text, kMaxImportCellCharacters});
            }
        }
    }
    return {};
}

std::string ShownImportCell(std::string_view cell) {
    const std::size_t end = EndOfTheLimit(cell);
    return end == std::string_view::npos ? std::string(cell)
                                         : std::string(cell.substr(0, end)) + "\u2026";
}

} // namespace tavir
