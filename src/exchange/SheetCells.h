#pragma once

#include "exchange/ClipboardImportTable.h"
#include "exchange/ImportNumber.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavir {

// The most cells (empty ones between filled ones and rows included) that a file may bring into
// the import; a sheet beyond it is refused before it is held in memory.
constexpr std::size_t kMaxImportCells = 1'000'000;

// One cell read from a file: its text, or for a number of a workbook its value, which is written
// with the separators the user chooses, so that it keeps its value whatever the choice.
struct SheetCell {
    std::string text;
    std::optional<double> number;

    bool IsEmpty() const { return !number && text.empty(); }
};

// The rows or the columns that a workbook hides, kept as runs, so that a hidden run of a million
// empty rows costs no more than one row.
class HiddenLines {
public:
    void Hide(std::size_t first, std::size_t count);
    bool Contains(std::size_t line) const;
    bool IsEmpty() const { return m_runs.empty(); }

private:
    // first and end of each run, ordered by first.
    std::vector<std::pair<std::size_t, std::size_t>> m_runs;
};

struct Sheet {
    std::vector<std::vector<SheetCell>> rows;
    HiddenLines hiddenRows;
    HiddenLines hiddenColumns;
};

// Places cells by row and column; rows and columns that the file leaves out stay empty. Throws
// ImportFileError when the sheet would grow beyond the limit of cells.
class SheetBuilder {
public:
    explicit SheetBuilder(std::size_t maxCells = kMaxImportCells) : m_maxCells(maxCells) {}

    void Put(std::size_t row, std::size_t column, SheetCell cell);
    void HideRows(std::size_t first, std::size_t count) { m_sheet.hiddenRows.Hide(first, count); }
    void HideColumns(std::size_t first, std::size_t count) {
        m_sheet.hiddenColumns.Hide(first, count);
    }
    Sheet Take() { return std::move(m_sheet); }

private:
    void Spend(std::size_t cells);

    Sheet m_sheet;
    std::size_t m_maxCells;
    std::size_t m_spent = 0;
};

// The cells as the import grid takes them: numbers in full precision with the chosen decimal
// separator and no thousands separator. Rows without any text are left out, as blank lines of
// pasted text are. Hidden rows and columns are marked as such.
ImportTable TableOfSheet(const Sheet& sheet, Dezimaltrennzeichen separator);

// The separators that the sheet's texts show; a workbook's numbers have none of their own.
Dezimaltrennzeichen SeparatorOfSheet(const Sheet& sheet);

// A date (and a time of day unless it is midnight) as the import's date forms read it:
// "15.03.2026" or "15.03.2026 14:30". seconds counts from midnight.
std::string DateCellText(int year, int month, int day, long long seconds);
// "14:30", or "14:30:15" when the seconds are not 0.
std::string TimeOfDayText(long long seconds);

} // namespace tavir
