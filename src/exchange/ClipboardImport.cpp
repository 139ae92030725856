#include "exchange/ClipboardImport.h"

#include "document/ElementIds.h"
#include "document/LevelConversion.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"
#include "exchange/ImportCell.h"
#include "exchange/LongImportCells.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace tavir {
namespace {

// The observation year of the report the station belongs to; 0 without one of four digits.
int BeobachtungsjahrOf(const xmlNode* station) {
    for (const xmlNode* node = station; node; node = node->parent) {
        if (node->type == XML_ELEMENT_NODE && ElementName(node) == "kopf") {
            const std::string text = GetAttrText(node, "beobachtungsjahr");
            const std::string_view year = TrimmedCell(text);
            const bool fourDigits = year.size() == 4 && std::ranges::all_of(year, [](char c) {
                                        return c >= '0' && c <= '9';
                                    });
            return fourDigits ? LeadingInteger(year) : 0;
        }
    }
    return 0;
}

const char* ContainerName(ImportZiel ziel) {
    return ziel == ImportZiel::Tageswerte ? "tageswerte" : "monatswerte";
}

} // namespace

C_ClipboardImport::C_ClipboardImport(const XmlDocument& reference, xmlNode* station,
                                     ImportZiel ziel)
    : m_reference(reference), m_station(station), m_ziel(ziel),
      m_objektart(ObjektartOfMessstelle(station)), m_beobachtungsjahr(BeobachtungsjahrOf(station)),
      m_months(BuildMonthNames(reference)),
      m_columns(BuildZuordnungen(reference, m_objektart, ziel == ImportZiel::Tageswerte)) {
    m_columns.Reset(0);
}

void C_ClipboardImport::ReadText(std::string_view text) {
    ReadTable(ParseClipboardText(text));
}

void C_ClipboardImport::ReadTable(ImportTable table) {
    m_table = std::move(table);
    m_columns.Reset(m_table.fieldCount, m_table.hiddenColumns);
}

bool C_ClipboardImport::Imports(std::size_t column, const ImportOptions& options) const {
    return m_columns.EntryOf(column).Imported() &&
           (options.ausgeblendeteUebernehmen || !m_table.ColumnHidden(column));
}

ImportPlan C_ClipboardImport::Preview(const ImportOptions& options) const {
    ImportPlan plan;
    if (!HasTarget()) {
        plan.refusal = FormatMessage(5206);
        return plan;
    }
    const auto dateColumn = m_columns.DateColumn();
    if (!dateColumn || !Imports(*dateColumn, options)) {
        plan.refusal = FormatMessage(5200);
        return plan;
    }
    const bool daily = m_ziel == ImportZiel::Tageswerte;
    const std::size_t firstRow = options.ersteZeileUeberschrift ? 1 : 0;
    // A cell that long is no value: it is named before anything else is read of it.
    if (std::string refusal = LongImportCellRefusal(m_table, m_columns, firstRow);
        !refusal.empty()) {
        plan.refusal = std::move(refusal);
        return plan;
    }
    const ImportDateForm dateForm = m_columns.EntryOf(*dateColumn).dateForm;
    plan.hiddenLeftOut = !options.ausgeblendeteUebernehmen && m_table.HasHidden();

    // The rows that give a date of the year, and the rows of each day or month.
    std::map<int, DuplicateDate> rowsOfKey;
    for (std::size_t row = firstRow; row < m_table.rows.size(); ++row) {
        if (m_table.RowHidden(row) && !options.ausgeblendeteUebernehmen) {
            continue;
        }
        const std::string& cell = m_table.Cell(row, *dateColumn);
        const ImportDate date = LeseDatum(cell, dateForm, m_months);
        if (!IsValidDayOfMonth(date)) {
            ImportPlan refused;
            refused.refusal =
                FormatMessage(dateForm == ImportDateForm::Monat ? 5201 : 5202, {cell});
            return refused;
        }
        if (m_beobachtungsjahr != 0 && date.year != 0 && date.year != m_beobachtungsjahr) {
            ++plan.otherYears[date.year];
            continue;
        }
        const int key = DateKey(date.month, daily ? date.day : 0);
        DuplicateDate& ofKey = rowsOfKey[key];
        ofKey.date = date;
        ofKey.rows.push_back(row + 1);
        plan.gridRows.push_back(row);
        plan.dates.push_back(date);
        plan.keys.push_back(key);
    }

    // None of the rows of a time given twice is stored: which of them is meant is not known.
    for (const auto& [key, ofKey] : rowsOfKey) {
        if (ofKey.rows.size() > 1) {
            plan.duplicates.push_back(ofKey);
        }
    }
    if (!plan.duplicates.empty()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < plan.keys.size(); ++i) {
            if (rowsOfKey[plan.keys[i]].rows.size() == 1) {
                plan.gridRows[kept] = plan.gridRows[i];
                plan.dates[kept] = plan.dates[i];
                plan.keys[kept] = plan.keys[i];
                ++kept;
            }
        }
        plan.gridRows.resize(kept);
        plan.dates.resize(kept);
        plan.keys.resize(kept);
    }

    bool levelInNN = false;
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        levelInNN = levelInNN || (Imports(column, options) && m_columns.EntryOf(column).levelInNN);
    }
    const auto heightColumn = m_columns.ColumnOfKey("mph");
    if (levelInNN && !(heightColumn && Imports(*heightColumn, options))) {
        plan.refusal = FormatMessage(5203);
    } else if (plan.gridRows.empty()) {
        // Replacing the values by no rows at all would only erase them.
        plan.refusal = FormatMessage(5205);
    }
    return plan;
}

ImportPlan C_ClipboardImport::Plan(const ImportOptions& options) const {
    ImportPlan plan = Preview(options);
    if (plan.refusal.empty()) {
        AddValues(plan, options);
    }
    return plan;
}

void C_ClipboardImport::AddValues(ImportPlan& plan, const ImportOptions& options) const {
    std::vector<int> precisions(m_columns.ColumnCount(), 0);
    std::vector<std::size_t> levelColumns;
    std::vector<std::size_t> numberColumns;
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        const Zuordnung& entry = m_columns.EntryOf(column);
        if (Imports(column, options) && !entry.IsDate()) {
            precisions[column] = GetMessgroesseLimits(m_reference, entry.key).precision;
            numberColumns.push_back(column);
            if (entry.levelInNN) {
                levelColumns.push_back(column);
            }
        }
    }
    const auto heightColumn = m_columns.ColumnOfKey("mph");
    const auto numberAt = [&](std::size_t row, std::size_t column) {
        return NumberOf(NormalizeImportNumber(m_table.Cell(row, column), options.trennzeichen));
    };

    plan.rows.reserve(plan.gridRows.size());
    for (std::size_t i = 0; i < plan.gridRows.size(); ++i) {
        const std::size_t row = plan.gridRows[i];
        plan.rows.push_back(BuildRow(row, plan.dates[i], options, precisions));
        if (heightColumn && !numberAt(row, *heightColumn) &&
            std::ranges::any_of(levelColumns,
                                [&](std::size_t c) { return numberAt(row, c).has_value(); })) {
            plan.rowsWithLevelsWithoutHeight.push_back(row + 1);
        }
        for (const std::size_t column : numberColumns) {
            if (plan.doubtfulNumber) {
                break;
            }
            const std::string& cell = m_table.Cell(row, column);
            if (auto number = NumberWithoutItsDecimals(cell, options.trennzeichen)) {
                plan.doubtfulNumber = DoubtfulNumber{row + 1, column, cell, std::move(*number)};
            }
        }
    }

    const std::unordered_set<int> keys(plan.keys.begin(), plan.keys.end());
    const bool daily = m_ziel == ImportZiel::Tageswerte;
    for (const xmlNode* mw : ChildElements(Container())) {
        if (ElementName(mw) == "mw" &&
            !keys.contains(DateKey(RowMonth(mw), daily ? RowDay(mw) : 0))) {
            ++plan.otherValues;
        }
    }
}

void C_ClipboardImport::Store(const ImportPlan& plan, ImportUmfang umfang) {
    xmlNode* container = EnsureContainer(m_station, ContainerName(m_ziel));
    if (umfang == ImportUmfang::AlleWerte) {
        ReplaceValueRows(container, plan.rows);
    } else {
        ReplaceValueRowsOfDates(container, plan.rows, plan.keys, m_ziel == ImportZiel::Tageswerte);
    }
}

std::string C_ClipboardImport::Import(const ImportOptions& options, ImportUmfang umfang) {
    const ImportPlan plan = Plan(options);
    if (plan.refusal.empty()) {
        Store(plan, umfang);
    }
    return plan.refusal;
}

ImportRow C_ClipboardImport::BuildRow(std::size_t row, const ImportDate& date,
                                      const ImportOptions& options,
                                      const std::vector<int>& precisions) const {
    ImportRow values;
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
        if (!Imports(column, options) || entry.IsDate()) {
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
    return values;
}

xmlNode* C_ClipboardImport::Container() const {
    return FirstChildElement(m_station, ContainerName(m_ziel));
}

} // namespace tavir
