#pragma once

#include "exchange/ClipboardImportTable.h"
#include "exchange/ImportColumns.h"
#include "exchange/ImportDate.h"
#include "exchange/ImportNumber.h"
#include "exchange/ImportWriter.h"

#include <libxml/tree.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavir {

class XmlDocument;

// Which values of the station the import replaces.
enum class ImportZiel { Monatswerte, Tageswerte };

struct ImportOptions {
    // The first row holds the column titles and is not imported.
    bool ersteZeileUeberschrift = false;
    Dezimaltrennzeichen trennzeichen = Dezimaltrennzeichen::Komma;
};

// Values pasted from a spreadsheet for one station: the rows of the text, which column is the
// date and which the quantities that apply to the station, and the step that replaces all monthly
// or all daily values of the station by the rows.
class C_ClipboardImport {
public:
    // The documents and the station must outlive the import.
    C_ClipboardImport(const XmlDocument& reference, xmlNode* station, ImportZiel ziel);

    // A station with a valid object kind to import into.
    bool HasTarget() const { return m_objektart != 0; }
    ImportZiel Ziel() const { return m_ziel; }

    // Takes new text: its rows, and the columns assigned as when the dialog opens.
    void ReadText(std::string_view text);
    // Takes rows read from a file, with the columns assigned as when the dialog opens.
    void ReadTable(ImportTable table);
    // The same rows written anew (a workbook's numbers with other separators): the columns keep
    // their assignment.
    void ReplaceCells(ImportTable table) { m_table = std::move(table); }
    const ImportTable& Table() const { return m_table; }
    const C_ImportColumns& Columns() const { return m_columns; }
    void Assign(std::size_t column, std::size_t entry) { m_columns.Assign(column, entry); }
    // Some column holds the date.
    bool CanImport() const { return m_columns.DateColumn().has_value(); }

    // The rows (counted from 1) whose levels in NN+m have no height to be converted with; the
    // import leaves those levels out.
    std::vector<std::size_t> RowsWithLevelsWithoutHeight(const ImportOptions& options) const;

    // Checks every row and replaces the values of the station by them. Returns the message that
    // refuses the rows, with the document unchanged, or the empty text when they were stored. A
    // failure of the XML library leaves the old values in place and passes on its XmlError.
    std::string Import(const ImportOptions& options);

private:
    void BuildRow(std::size_t row, const ImportDate& date, const ImportOptions& options,
                  const std::vector<int>& precisions, ImportRow& values) const;

    const XmlDocument& m_reference;
    xmlNode* m_station;
    ImportZiel m_ziel;
    int m_objektart;
    MonthNames m_months;
    C_ImportColumns m_columns;
    ImportTable m_table;
};

} // namespace tavir
