#include "exchange/ClipboardImport.h"

#include "document/ElementIds.h"
#include "document/LevelConversion.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ValueRules.h"
#include "exchange/LongImportCells.h"

#include <algorithm>

namespace tavir {
C_ClipboardImport::C_ClipboardImport(const XmlDocument& reference, xmlNode* station,
                                     ImportZiel ziel)
    : m_reference(reference), m_station(station), m_ziel(ziel),
      m_objektart(ObjektartOfMessstelle(station)), m_months(BuildMonthNames(reference)),
      m_columns(BuildZuordnungen(reference, m_objektart, ziel == ImportZiel::Tageswerte)) {
    m_columns.Reset(0);
}

void C_ClipboardImport::ReadText(std::string_view text) {
    ReadTable(ParseClipboardText(text));
}

void C_ClipboardImport::ReadTable(ImportTable table) {
    m_table = std::move(table);
    m_columns.Reset(m_table.fieldCount);
}

std::vector<std::size_t>
C_ClipboardImport::RowsWithLevelsWithoutHeight(const ImportOptions& options) const {
    std::vector<std::size_t> rows;
    const auto heightColumn = m_columns.ColumnOfKey("mph");
    if (!heightColumn) {
        return rows;
    }
    for (std::size_t row = options.ersteZeileUeberschrift ? 1 : 0; row < m_table.rows.size();
         ++row) {
        if (NumberOf(
                NormalizeImportNumber(m_table.Cell(row, *heightColumn), options.trennzeichen))) {
            continue;
        }
        for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
            if (m_columns.EntryOf(column).Imported() && m_columns.EntryOf(column).levelInNN &&
                NumberOf(NormalizeImportNumber(m_table.Cell(row, column), options.trennzeichen))) {
                rows.push_back(row + 1);
                break;
            }
        }
    }
    return rows;
}

std::string C_ClipboardImport::Import(const ImportOptions& options) {
    if (!HasTarget()) {
        return FormatMessage(5206);
    }
    const auto dateColumn = m_columns.DateColumn();
    if (!dateColumn) {
        return FormatMessage(5200);
    }
    const std::size_t firstRow = options.ersteZeileUeberschrift ? 1 : 0;
    // Replacing the values by no rows at all would only erase them.
    if (firstRow >= m_table.rows.size()) {
        return FormatMessage(5205);
    }
    if (std::string refusal = LongImportCellRefusal(m_table, m_columns, firstRow);
        !refusal.empty()) {
        return refusal;
    }

    const ImportDateForm dateForm = m_columns.EntryOf(*dateColumn).dateForm;
    std::vector<ImportDate> dates;
    dates.reserve(m_table.rows.size() - firstRow);
    for (std::size_t row = firstRow; row < m_table.rows.size(); ++row) {
        const std::string& cell = m_table.Cell(row, *dateColumn);
        const ImportDate date = LeseDatum(cell, dateForm, m_months);
        if (!IsValidDayOfMonth(date)) {
            return FormatMessage(dateForm == ImportDateForm::Monat ? 5201 : 5202, {cell});
        }
        dates.push_back(date);
    }

    std::vector<int> precisions(m_columns.ColumnCount(), 0);
    bool levelInNN = false;
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        const Zuordnung& entry = m_columns.EntryOf(column);
        if (entry.Imported() && !entry.IsDate()) {
            precisions[column] = GetMessgroesseLimits(m_reference, entry.key).precision;
        }
        levelInNN = levelInNN || entry.levelInNN;
    }
    if (levelInNN && !m_columns.ColumnOfKey("mph")) {
        return FormatMessage(5203);
    }

    std::vector<ImportRow> rows(dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i) {
        BuildRow(firstRow + i, dates[i], options, precisions, rows[i]);
    }
    ReplaceValueRows(
        EnsureContainer(m_station, m_ziel == ImportZiel::Tageswerte ? "tageswerte" : "monatswerte"),
        rows);
    return {};
}

void C_ClipboardImport::BuildRow(std::size_t row, const ImportDate& date,
                                 const ImportOptions& options, const std::vector<int>& precisions,
                                 ImportRow& values) const {
    values.emplace_back("m", std::to_string(date.month));
    if (m_ziel == ImportZiel::Tageswerte) {
        values.emplace_back("t", std::to_string(date.day));
    }
    std::string height;
    if (const auto heightColumn = m_columns.ColumnOfKey("mph")) {
        height = NormalizeImportNumber(m_table.Cell(row, *heightColumn), options.trennzeichen);
    }

    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        const Zuordnung& entry = m_columns.EntryOf(column);
        if (!entry.Imported() || entry.IsDate()) {
            continue;
        }
        std::string text = NormalizeImportNumber(m_table.Cell(row, column), options.trennzeichen);
        // A level in NN+m is stored below the measuring point. Text that is no number stays as
        // it is for the plausibility check to report; a number without a height to convert it
        // with would be stored as a wrong level, so it is left out (the dialog has named these
        // rows before).
        if (entry.levelInNN) {
            text = ConvertLevelUnit(height, text, precisions[column]).value_or(std::string());
        }
        text = StoredValue(text, precisions[column]);
        if (!text.empty()) {
            values.emplace_back(entry.key, std::move(text));
        }
    }
}

} // namespace tavir
