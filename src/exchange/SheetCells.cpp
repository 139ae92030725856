/*
 * Collects cells into a sheet of limited size and turns the finished sheet into the rows of text
 * that the import takes. A reader calls SheetBuilder's Put for the cells it finds and Take at the
 * end; TableOfSheet then writes the numbers with the chosen separator. The date and time functions
 * produce the text of date cells before they are placed.
 */
#include "exchange/SheetCells.h"

#include "document/Messages.h"
#include "exchange/ImportCell.h"
#include "exchange/ImportFileError.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tavir {
namespace {

std::string NumberText(double value, Dezimaltrennzeichen separator) {
    // Fixed notation, as short as the value allows: what a spreadsheet shows in its standard
    // format, without an exponent that the import would not read.
    std::array<char, 400> buffer{};
    // The buffer holds any double in this notation: the largest has 309 digits, and the smallest
    // need fewer than 350 characters. The error code is therefore not tested.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (separator == Dezimaltrennzeichen::Komma) {
        std::ranges::replace(text, '.', ',');
    }
    return text;
}

std::string TwoDigits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

void SheetBuilder::Spend(std::size_t cells) {
    // Compared with what is left, because adding first could wrap around; m_spent never exceeds
    // m_maxCells, so the subtraction cannot either.
    if (cells > m_maxCells - m_spent) {
        throw ImportFileError(FormatMessage(6007, {static_cast<long long>(m_maxCells)}));
    }
    m_spent += cells;
}

void SheetBuilder::Put(std::size_t row, std::size_t column, SheetCell cell) {
    auto& rows = m_sheet.rows;
    // Growth is paid for before memory is taken, for rows as well as cells: a first cell at row 2,
    // column 3 costs 3 + 4 = 7. Placing into existing space is free and replaces what was there.
    if (row >= rows.size()) {
        // Checked before the arithmetic, so that a row number near the top of the range cannot
        // wrap around.
        Spend(row >= m_maxCells ? m_maxCells + 1 : row + 1 - rows.size());
        rows.resize(row + 1);
    }
    auto& cells = rows[row];
    if (column >= cells.size()) {
        Spend(column >= m_maxCells ? m_maxCells + 1 : column + 1 - cells.size());
        cells.resize(column + 1);
    }
    cells[column] = std::move(cell);
}

ImportTable TableOfSheet(const Sheet& sheet, Dezimaltrennzeichen separator) {
    ImportTable table;
    for (const auto& cells : sheet.rows) {
        // A number counts as content, even 0. Rows that were only created to fill a gap have no
        // cells and are blank too.
        const bool blank = std::ranges::all_of(cells, [](const SheetCell& cell) {
            return !cell.number && TrimmedCell(cell.text).empty();
        });
        if (blank) {
            continue;
        }
        auto& fields = table.rows.emplace_back();
        fields.reserve(cells.size());
        for (const SheetCell& cell : cells) {
            fields.push_back(cell.number ? NumberText(*cell.number, separator) : cell.text);
        }
        // Rows keep their own lengths; the table's field count is that of the widest.
        table.fieldCount = std::max(table.fieldCount, fields.size());
    }
    return table;
}

std::string TimeOfDayText(long long seconds) {
    // 52215 seconds give 14 hours, 870 % 60 = 30 minutes and 15 seconds: "14:30:15".
    std::string text = TwoDigits(seconds / 3600) + ':' + TwoDigits(seconds / 60 % 60);
    if (seconds % 60 != 0) {
        text += ':' + TwoDigits(seconds % 60);
    }
    return text;
}

std::string DateCellText(int year, int month, int day, long long seconds) {
    std::string text = TwoDigits(day) + '.' + TwoDigits(month) + '.' + std::to_string(year);
    if (seconds > 0) {
        text += ' ' + TimeOfDayText(seconds);
    }
    return text;
}

} // namespace tavir
