#pragma once

#include "document/Liste.h"
#include "exchange/ClipboardImportTable.h"
#include "exchange/ImportColumns.h"
#include "exchange/ImportDate.h"
#include "exchange/ImportHeadings.h"
#include "exchange/ImportNumber.h"
#include "exchange/ImportPlan.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavir {

class XmlDocument;

struct ImportOptions {
    // The first row holds the column titles and is not imported.
    bool ersteZeileUeberschrift = false;
    Dezimaltrennzeichen trennzeichen = Dezimaltrennzeichen::Komma;
    // Rows and columns that a workbook hides are imported as well.
    bool ausgeblendeteUebernehmen = false;
    // The first row of data, counted from 1 as the grid shows it (a logger's preamble and the
    // header line lie above); 0 for the first row that is not the heading.
    std::size_t datenAbZeile = 0;
    // Months totalled from days of which some are missing are imported as well.
    bool unvollstaendigeMonate = true;

    // The first row of data, counted from 0.
    std::size_t FirstDataRow() const {
        return std::max<std::size_t>(ersteZeileUeberschrift ? 1 : 0,
                                     datenAbZeile > 0 ? datenAbZeile - 1 : 0);
    }
};

// Values pasted from a spreadsheet or read from a file for one station: the rows, which column
// is the date and which the quantities that apply to the station, what importing them would do,
// and the step that stores them.
class C_ClipboardImport {
public:
    // The documents and the station must outlive the import; ziel: its monthly or daily values.
    C_ClipboardImport(const XmlDocument& reference, xmlNode* station, Liste ziel);

    // A station with a valid object kind to import into.
    bool HasTarget() const { return m_objektart != 0; }
    Liste Ziel() const { return m_ziel; }
    // The report's observation year, 0 when it has none: rows of other years are left out.
    int Beobachtungsjahr() const { return m_beobachtungsjahr; }

    // Takes new text: its rows, and the columns assigned as when the dialog opens.
    void ReadText(std::string_view text);
    // Takes rows read from a file, with the columns assigned as when the dialog opens: by their
    // place, and where a header line names them, by its names.
    void ReadTable(ImportTable table);
    // Where the rows' data begins and their header line, as found when they were read.
    const ImportLayout& Layout() const { return m_layout; }
    // The same rows written anew (a workbook's numbers with other separators): the columns keep
    // their assignment.
    void ReplaceCells(ImportTable table) { m_table = std::move(table); }
    const ImportTable& Table() const { return m_table; }
    const C_ImportColumns& Columns() const { return m_columns; }
    void Assign(std::size_t column, std::size_t entry) { m_columns.Assign(column, entry); }
    // Some column holds the date.
    bool CanImport() const { return m_columns.DateColumn().has_value(); }

    // What the dates of the rows say, before any value is read: quick enough to follow every
    // change in the dialog.
    ImportPlan Preview(const ImportOptions& options) const;
    // The whole plan: the rows to store with their values, and what they would replace.
    ImportPlan Plan(const ImportOptions& options) const;
    // Stores a plan without refusal: replaces the station's values of the plan's dates, or all
    // of them. A failure of the XML library leaves the old values in place and passes on its
    // XmlError.
    void Store(const ImportPlan& plan, ImportUmfang umfang);

    // Plans and stores at once. Returns the message that refuses the rows, with the document
    // unchanged, or the empty text when they were stored.
    std::string Import(const ImportOptions& options, ImportUmfang umfang);

private:
    ImportRow BuildRow(const std::vector<std::size_t>& rows, const ImportDate& date,
                       const ImportOptions& options, const std::vector<int>& precisions) const;
    // The value of a quantity's column in one row, as it is stored.
    std::string ValueOfReading(std::size_t row, std::size_t column, const ImportOptions& options,
                               int precision) const;
    // The value of a quantity's column over the readings of a row: a day's or month's sum of a
    // withdrawal or discharge, the mean of any other quantity.
    std::string TotalOf(const std::vector<std::size_t>& rows, std::size_t column,
                        const ImportOptions& options, int precision) const;
    // Each day's withdrawal from the meter's readings in the column: the day's last reading less
    // the day before's; nothing for a day without the day before, or with a falling reading.
    void AddMeterDifferences(ImportPlan& plan, std::size_t column, const ImportOptions& options,
                             int precision) const;
    // Drops the rows that several readings would make where they are no finer than the rows
    // (the same day twice): those are duplicates, none of them is stored.
    void SortOutRowsOfReadings(ImportPlan& plan, const std::vector<bool>& finer,
                               const ImportOptions& options) const;
    // Whether the column's cells are taken under the options.
    bool Imports(std::size_t column, const ImportOptions& options) const;
    void AddValues(ImportPlan& plan, const ImportOptions& options) const;

    const XmlDocument& m_reference;
    xmlNode* m_station;
    Liste m_ziel;
    int m_objektart;
    // The report's observation year; 0 when it has none, and the years of the rows do not count.
    int m_beobachtungsjahr;
    MonthNames m_months;
    C_ImportColumns m_columns;
    ImportTable m_table;
    ImportLayout m_layout;
};

} // namespace tavir
