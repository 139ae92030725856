#pragma once

#include "document/MonthsFromDays.h" // DaysOfMonth
#include "exchange/ImportDate.h"
#include "exchange/ImportWriter.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavir {

// How much of the station's values an import replaces.
enum class ImportUmfang {
    NurDieseZeiten, // the days or months that the rows give; values of others stay
    AlleWerte,      // every monthly or every daily value of the station
};

// A day or a month that several rows give.
struct DuplicateDate {
    ImportDate date;
    std::vector<std::size_t> rows; // grid rows, counted from 1
};

// A number cell whose decimals the chosen separators would take for thousands.
struct DoubtfulNumber {
    std::size_t row = 0; // grid row, counted from 1
    std::size_t column = 0;
    std::string cell;
    std::string number; // what it would be stored as
};

// What "OK" would do with the rows, worked out before anything changes.
struct ImportPlan {
    // The message that refuses the rows; nothing is stored then.
    std::string refusal;
    // The rows to store in the order of their first grid row: the grid rows each comes from
    // (counted from 0; several readings of a day, or days of a month, make one row), their dates
    // and keys (DateKey), and their attributes (a preview has no attributes).
    std::vector<std::vector<std::size_t>> sourceRows;
    std::vector<ImportDate> dates;
    std::vector<int> keys;
    std::vector<ImportRow> rows;
    // Rows left out for a year other than the report's: how many of each year.
    std::map<int, std::size_t> otherYears;
    // Days or months given twice or more: none of their rows is stored.
    std::vector<DuplicateDate> duplicates;
    // Rows or columns a workbook hides were left out.
    bool hiddenLeftOut = false;
    // Rows whose date cell holds no date (a sum, a note, a logger's preamble) were left out.
    std::size_t rowsWithoutDate = 0;
    // Rows that several of them make one day (readings with a time) or one month (days): how
    // many readings make how many rows.
    std::size_t readingsTotalled = 0;
    std::size_t rowsOfReadings = 0;
    // A column holds a meter's readings; the days on which the reading falls (a meter replaced),
    // whose withdrawal is left empty.
    bool fromMeterReadings = false;
    std::vector<ImportDate> fallingMeterDays;
    // Months totalled from days of which some are missing.
    std::vector<DaysOfMonth> incompleteMonths;
    // Values of the station on days or months that none of the rows gives, which replacing all
    // values would remove.
    std::size_t otherValues = 0;
    // The first number cell that would lose its decimals.
    std::optional<DoubtfulNumber> doubtfulNumber;
    // Rows (counted from 1) whose levels in NN+m have no height to be converted with; their
    // levels are left out.
    std::vector<std::size_t> rowsWithLevelsWithoutHeight;
};

} // namespace tavir
