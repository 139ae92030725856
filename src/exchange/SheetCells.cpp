/*
 * Collects cells that arrive one by one into a sheet under a cell budget, then turns that sheet
 * into the text rows of an import table. SheetBuilder::Put charges growth through Spend before it
 * enlarges the grid, while hidden rows and columns are kept apart as merged runs. TableOfSheet
 * reads both: it drops blank rows, writes numbers with the given separator and looks up hidden
 * lines by their index in the sheet. The date functions at the end build cell text from date parts
 * and need no sheet.
 */
#include "exchange/SheetCells.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportCell.h"
#include "exchange/ImportFileError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace tavir {
namespace {

std::string NumberText(double value, Dezimaltrennzeichen separator) {
    // Fixed notation, as short as the value allows: what a spreadsheet shows in its standard
    // format, without an exponent that the import would not read.
    std::array<char, 400> buffer{};
    // The longest finite double in this shortest fixed form stays under 350 characters, so the
    // buffer suffices and result.ec is not checked.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (separator == Dezimaltrennzeichen::Komma) {
        std::ranges::replace(text, '.', ',');
    }
    return text;
}

// Expects a value that is not negative; one of 10 or more is written whole, however long.
std::string TwoDigits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

void SheetBuilder::Spend(std::size_t cells) {
    // m_spent never exceeds m_maxCells, so the subtraction cannot wrap, as adding cells to m_spent
    // could.
    if (cells > m_maxCells - m_spent) {
        throw ImportFileError(
            FormatMessage(message::kTooManyCells, {static_cast<long long>(m_maxCells)}));
    }
    m_spent += cells;
}

void SheetBuilder::Put(std::size_t row, std::size_t column, SheetCell cell) {
    auto& rows = m_sheet.rows;
    // A new row costs one unit, and so does each cell added to a row: a first Put at row 2, column
    // 3 costs 3 + 4 = 7. Overwriting an existing cell is free.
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

void HiddenLines::Hide(std::size_t first, std::size_t count) {
    if (count == 0) {
        return;
    }
    // The end is exclusive; count is cut so that first + count cannot wrap.
    std::size_t end = first + std::min(count, SIZE_MAX - first);
    // The runs stay apart and in order: a run that meets the new one becomes part of it.
    auto from =
        std::ranges::lower_bound(m_runs, first, {}, [](const auto& run) { return run.second; });
    // With runs 2 to 5 and 8 to 10 (ends exclusive), Hide(5, 3) touches both, and the loop widens
    // the new run to 2 to 10.
    auto to = from;
    for (; to != m_runs.end() && to->first <= end; ++to) {
        first = std::min(first, to->first);
        end = std::max(end, to->second);
    }
    m_runs.insert(m_runs.erase(from, to), {first, end});
}

bool HiddenLines::Contains(std::size_t line) const {
    // Runs do not overlap, so only the last one starting at or before the line can hold it.
    const auto after =
        std::ranges::upper_bound(m_runs, line, {}, [](const auto& run) { return run.first; });
    return after != m_runs.begin() && line < std::prev(after)->second;
}

ImportTable TableOfSheet(const Sheet& sheet, Dezimaltrennzeichen separator) {
    ImportTable table;
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        const auto& cells = sheet.rows[row];
        // A number counts as content even when it is 0; a row with no cells is blank.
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
        table.fieldCount = std::max(table.fieldCount, fields.size());
        // Takes the index in the sheet, since skipped blank rows shift the positions in
        // table.rows.
        table.hiddenRows.push_back(sheet.hiddenRows.Contains(row));
    }
    for (std::size_t column = 0; column < table.fieldCount; ++column) {
        table.hiddenColumns.push_back(sheet.hiddenColumns.Contains(column));
    }
    return table;
}

Dezimaltrennzeichen SeparatorOfSheet(const Sheet& sheet) {
    SeparatorVotes votes;
    for (const auto& cells : sheet.rows) {
        for (const SheetCell& cell : cells) {
            if (!cell.number) {
                votes.Count(cell.text);
            }
        }
    }
    return votes.Suggested();
}

std::string TimeOfDayText(long long seconds) {
    // 52215 seconds give 14, 30 and 15, hence "14:30:15".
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
