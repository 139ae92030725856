#include "exchange/LongImportCells.h"

#include "document/Messages.h"
#include "exchange/ImportColumns.h"

#include <algorithm>
#include <string_view>

namespace tavir {
namespace {

// Characters of UTF-8 text: every byte but those that continue a character.
bool IsLongerThanTheLimit(std::string_view cell) {
    if (cell.size() <= static_cast<std::size_t>(kMaxImportCellCharacters)) {
        return false;
    }
    const auto characters = std::ranges::count_if(
        cell, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
    return characters > kMaxImportCellCharacters;
}

} // namespace

std::string LongImportCellRefusal(const ImportTable& table, const C_ImportColumns& columns,
                                  std::size_t firstRow) {
    for (std::size_t row = firstRow; row < table.rows.size(); ++row) {
        for (std::size_t column = 0; column < columns.ColumnCount(); ++column) {
            const Zuordnung& entry = columns.EntryOf(column);
            if (entry.Imported() && IsLongerThanTheLimit(table.Cell(row, column))) {
                return FormatMessage(
                    6034, {static_cast<long long>(row + 1), entry.text, kMaxImportCellCharacters});
            }
        }
    }
    return {};
}

} // namespace tavir
