/*
 * Turns a table, pasted as text or handed over, into daily or monthly value rows of one station.
 * ReadText or ReadTable comes first and leaves the table, its layout and the assignment of its
 * columns in members that the later steps use. Preview groups the table's rows by day or month and
 * looks for reasons to refuse, Plan adds the values and Store writes them; Import runs Plan and
 * Store in one go. In a plan, sourceRows, dates and keys are parallel, and so is rows once Plan
 * has filled it: index i means the same day or month in each.
 */
#include "exchange/ClipboardImport.h"

#include "document/LevelConversion.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/MonthsFromDays.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"
#include "exchange/ImportCell.h"
#include "exchange/LongImportCells.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace tavir {
namespace {

// The monthly values unless the daily values are named.
Liste ListeOf(Liste ziel) {
    return ziel == Liste::Tageswerte ? Liste::Tageswerte : Liste::Monatswerte;
}

} // namespace

// Members are initialised in the order the class declares them, so m_objektart has to be declared
// before m_columns, which is built from it.
C_ClipboardImport::C_ClipboardImport(const XmlDocument& reference, xmlNode* station, Liste ziel)
    : m_reference(reference), m_station(station), m_ziel(ziel),
      m_objektart(ObjektartOfMessstelle(station)),
      m_beobachtungsjahr(BeobachtungsjahrOfMessstelle(station)),
      m_months(BuildMonthNames(reference)),
      m_columns(BuildZuordnungen(reference, m_objektart, ziel == Liste::Tageswerte)) {
    m_columns.Reset(0);
}

void C_ClipboardImport::ReadText(std::string_view text) {
    ReadTable(ParseClipboardText(text));
}

// The order matters: the assignments are sized to the new table before the layout is detected with
// them, and the headings are assigned by the layout just found.
void C_ClipboardImport::ReadTable(ImportTable table) {
    m_table = std::move(table);
    m_columns.Reset(m_table.fieldCount, m_table.hiddenColumns);
    m_layout = DetectLayout(m_table, m_columns, m_months);
    AssignByHeadings(m_table, m_layout, m_months, m_columns);
}

// Decides for every step whether a column takes part. It applies to the date column too: when that
// is hidden and hidden cells are left out, Preview refuses.
bool C_ClipboardImport::Imports(std::size_t column, const ImportOptions& options) const {
    return m_columns.EntryOf(column).Imported() &&
           (options.ausgeblendeteUebernehmen || !m_table.ColumnHidden(column));
}

// Changes nothing in the station. A refusal is returned as text in the plan, and the two found at
// the end come with everything gathered up to then, so callers must look at refusal before using
// the rest.
ImportPlan C_ClipboardImport::Preview(const ImportOptions& options) const {
    ImportPlan plan;
    if (!HasTarget()) {
        plan.refusal = FormatMessage(message::kNoStationToImportInto);
        return plan;
    }
    const auto dateColumn = m_columns.DateColumn();
    if (!dateColumn || !Imports(*dateColumn, options)) {
        plan.refusal = FormatMessage(message::kDateColumnMissing);
        return plan;
    }
    const bool daily = m_ziel == Liste::Tageswerte;
    const std::size_t firstRow = options.FirstDataRow();
    // A cell that long is no value: it is named before anything else is read of it.
    if (std::string refusal = LongImportCellRefusal(m_table, m_columns, firstRow);
        !refusal.empty()) {
        plan.refusal = std::move(refusal);
        return plan;
    }
    const ImportDateForm dateForm = m_columns.EntryOf(*dateColumn).dateForm;
    plan.hiddenLeftOut = !options.ausgeblendeteUebernehmen && m_table.HasHidden();

    // The rows that give a date of the year, gathered by their day or month; whether all rows of
    // a day carry a time (of a month, a day), so that together they make it.
    std::unordered_map<int, std::size_t> rowOfKey;
    // Has one entry per group, at the same index as plan.keys.
    std::vector<bool> finer;
    for (std::size_t row = firstRow; row < m_table.rows.size(); ++row) {
        if (m_table.RowHidden(row) && !options.ausgeblendeteUebernehmen) {
            continue;
        }
        const std::string& cell = m_table.Cell(row, *dateColumn);
        if (IsNoDate(cell, m_months)) {
            ++plan.rowsWithoutDate;
            continue;
        }
        const ImportDate date = LeseDatum(cell, dateForm, m_months);
        // Unlike a cell without a date, which only skips its row, a date that cannot exist refuses
        // the whole import. A fresh plan is returned so that none of the groups gathered so far go
        // with it.
        if (!IsValidDayOfMonth(date)) {
            ImportPlan refused;
            refused.refusal =
                FormatMessage(dateForm == ImportDateForm::Monat ? message::kImportMonthInvalid
                                                                : message::kImportDateInvalid,
                              {cell});
            return refused;
        }
        // A date without a year (0) is taken as it is, and so is any date when the station has no
        // year of its own. Rows of other years are counted by year and left out.
        if (m_beobachtungsjahr != 0 && date.year != 0 && date.year != m_beobachtungsjahr) {
            ++plan.otherYears[date.year];
            continue;
        }
        // For monthly values the day is 0, so that 3 May and 17 May share one key and fall into
        // one group.
        const int key = DateKey(date.month, daily ? date.day : 0);
        // Days in a day form make a month; in the month form a date stands for its month.
        const bool finerThanRow = daily ? date.withTime : dateForm != ImportDateForm::Monat;
        // The value offered is the index the group would get. If the key is new, the pushes below
        // create that index; if not, emplace leaves the stored one, and the row joins the group
        // there. One row that is not finer makes the whole group not finer.
        const auto [found, fresh] = rowOfKey.emplace(key, plan.keys.size());
        if (fresh) {
            plan.sourceRows.push_back({row});
            plan.dates.push_back(date);
            plan.keys.push_back(key);
            finer.push_back(finerThanRow);
        } else {
            plan.sourceRows[found->second].push_back(row);
            finer[found->second] = finer[found->second] && finerThanRow;
        }
    }
    // Has to run before the check for an empty plan below, as it may drop every group.
    SortOutRowsOfReadings(plan, finer, options);

    bool levelInNN = false;
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        const Zuordnung& entry = m_columns.EntryOf(column);
        levelInNN = levelInNN || (Imports(column, options) && entry.levelInNN);
        plan.fromMeterReadings =
            plan.fromMeterReadings || (Imports(column, options) && entry.meterReading);
    }
    const auto heightColumn = m_columns.ColumnOfKey("mph");
    // It is not enough that the height column is assigned: it must be imported as well, so a
    // hidden one that is left out refuses too.
    if (levelInNN && !(heightColumn && Imports(*heightColumn, options))) {
        plan.refusal = FormatMessage(message::kLevelNeedsHeight);
    } else if (plan.sourceRows.empty()) {
        // Replacing the values by no rows at all would only erase them.
        plan.refusal = FormatMessage(message::kNothingToImport);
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

// Expects a plan that Preview has not refused; it relies on the groups, and on an imported height
// column wherever levels in NN are imported.
void C_ClipboardImport::AddValues(ImportPlan& plan, const ImportOptions& options) const {
    // Indexed by column number, so columns that are not imported keep an unused 0.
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

    plan.rows.reserve(plan.sourceRows.size());
    for (std::size_t i = 0; i < plan.sourceRows.size(); ++i) {
        plan.rows.push_back(BuildRow(plan.sourceRows[i], plan.dates[i], options, precisions));
        for (const std::size_t row : plan.sourceRows[i]) {
            if (heightColumn && !numberAt(row, *heightColumn) &&
                std::ranges::any_of(levelColumns,
                                    [&](std::size_t c) { return numberAt(row, c).has_value(); })) {
                // Row numbers are given counted from 1, while the table counts from 0.
                plan.rowsWithLevelsWithoutHeight.push_back(row + 1);
            }
            for (const std::size_t column : numberColumns) {
                // Only the first doubtful number is kept, as one example for the user; after that
                // the cells are no longer examined for it.
                if (plan.doubtfulNumber) {
                    break;
                }
                const std::string& cell = m_table.Cell(row, column);
                if (auto number = NumberWithoutItsDecimals(cell, options.trennzeichen)) {
                    plan.doubtfulNumber = DoubtfulNumber{row + 1, column, cell, std::move(*number)};
                }
            }
        }
    }
    // Groups stand in the order of their first row, not row by row: if one day has rows 1 and 3
    // and another row 2, they are gathered as 1, 3, 2.
    std::ranges::sort(plan.rowsWithLevelsWithoutHeight);
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        if (Imports(column, options) && m_columns.EntryOf(column).meterReading) {
            // Comes after the loop that builds the rows because a difference needs the groups of
            // two days and is appended to a row that must already exist.
            AddMeterDifferences(plan, column, options, precisions[column]);
        }
    }

    // The rows the station already holds for other days or months are counted. The key must be
    // formed as in Preview, with day 0 for monthly values, or nothing would match.
    const std::unordered_set<int> keys(plan.keys.begin(), plan.keys.end());
    const bool daily = m_ziel == Liste::Tageswerte;
    for (const xmlNode* mw : StationRows(m_station, ListeOf(m_ziel))) {
        if (!keys.contains(DateKey(RowMonth(mw), daily ? RowDay(mw) : 0))) {
            ++plan.otherValues;
        }
    }
}

// Needs a plan made by Plan, since one from Preview has keys but no rows. It does not look at
// refusal; Import does so before calling it.
void C_ClipboardImport::Store(const ImportPlan& plan, ImportUmfang umfang) {
    if (umfang == ImportUmfang::AlleWerte) {
        ReplaceValueRows(m_station, ListeOf(m_ziel), plan.rows);
    } else {
        ReplaceValueRowsOfDates(m_station, ListeOf(m_ziel), plan.rows, plan.keys);
    }
}

// Returns the refusal, empty when the values were stored; a refused plan leaves the station as it
// was.
std::string C_ClipboardImport::Import(const ImportOptions& options, ImportUmfang umfang) {
    const ImportPlan plan = Plan(options);
    if (plan.refusal.empty()) {
        Store(plan, umfang);
    }
    return plan.refusal;
}

ImportRow C_ClipboardImport::BuildRow(const std::vector<std::size_t>& rows, const ImportDate& date,
                                      const ImportOptions& options,
                                      const std::vector<int>& precisions) const {
    ImportRow values;
    values.emplace_back("m", std::to_string(date.month));
    if (m_ziel == Liste::Tageswerte) {
        values.emplace_back("t", std::to_string(date.day));
    }
    for (std::size_t column = 0; column < m_columns.ColumnCount(); ++column) {
        const Zuordnung& entry = m_columns.EntryOf(column);
        // Meter readings are passed over here because a reading is no value of the day by itself;
        // AddMeterDifferences appends the differences later.
        if (!Imports(column, options) || entry.IsDate() || entry.meterReading) {
            continue;
        }
        std::string text = rows.size() == 1
                               ? ValueOfReading(rows.front(), column, options, precisions[column])
                               : TotalOf(rows, column, options, precisions[column]);
        // An empty value is left out of the row altogether instead of being written as an empty
        // one.
        if (!text.empty()) {
            values.emplace_back(entry.key, std::move(text));
        }
    }
    return values;
}

std::string C_ClipboardImport::ValueOfReading(std::size_t row, std::size_t column,
                                              const ImportOptions& options, int precision) const {
    std::string text = NormalizeImportNumber(m_table.Cell(row, column), options.trennzeichen);
    // A level in NN+m is stored below the measuring point. Text that is no number stays as it is
    // for the plausibility check to report; a number without a height to convert it with would
    // be stored as a wrong level, so it is left out (the dialog has named these rows before).
    if (m_columns.EntryOf(column).levelInNN) {
        // The height comes from the reading's own row, so readings of one day taken with different
        // heights are converted before TotalOf combines them.
        std::string height;
        if (const auto heightColumn = m_columns.ColumnOfKey("mph")) {
            height = NormalizeImportNumber(m_table.Cell(row, *heightColumn), options.trennzeichen);
        }
        text = ConvertLevelUnit(height, text, precision).value_or(std::string());
    }
    return StoredValue(text, precision);
}

std::string C_ClipboardImport::TotalOf(const std::vector<std::size_t>& rows, std::size_t column,
                                       const ImportOptions& options, int precision) const {
    const std::string& key = m_columns.EntryOf(column).key;
    // The height of a day or month is the last one given; levels were converted with each
    // reading's own.
    if (key == "mph") {
        // The last height is the one furthest down the table; the times of the readings are not
        // compared.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (std::string height = ValueOfReading(*row, column, options, precision);
                !height.empty()) {
                return height;
            }
        }
        return {};
    }
    double total = 0.0;
    std::size_t numbers = 0;
    for (const std::size_t row : rows) {
        const std::string value = ValueOfReading(row, column, options, precision);
        // Readings without a value do not count towards the divisor: 2.5, an empty cell and 3.5
        // make 6 as a sum and 3 as a mean, not 2.
        if (value.empty()) {
            continue;
        }
        const auto number = NumberOf(value);
        if (!number) {
            return value; // text that is no number: the check names it
        }
        total += *number;
        ++numbers;
    }
    if (numbers == 0) {
        return {};
    }
    const bool summed = IsSummedQuantity(key);
    return StoredValueOf(summed ? total : total / static_cast<double>(numbers), precision);
}

// Stores for a day its last reading less the last reading of the day before. With 100 on 1 May,
// 130 on 2 May, 150 on 4 May and 160 on 5 May, 2 May gets 30 and 5 May gets 10; 1 May and 4 May
// get nothing, as the day before them has no reading.
void C_ClipboardImport::AddMeterDifferences(ImportPlan& plan, std::size_t column,
                                            const ImportOptions& options, int precision) const {
    // The day's last reading, day after day.
    std::vector<std::size_t> order(plan.keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indexes instead of the plan, whose parallel lists keep their order. DateKey has to
    // grow with the date for this to go day after day.
    std::ranges::sort(order, {}, [&](std::size_t i) { return plan.keys[i]; });
    // The day of the year of the reading before, 0 for none.
    int dayBefore = 0;
    double readingBefore = 0.0;
    for (const std::size_t i : order) {
        std::optional<double> last;
        for (const std::size_t row : plan.sourceRows[i]) {
            if (const auto reading = NumberOf(
                    NormalizeImportNumber(m_table.Cell(row, column), options.trennzeichen))) {
                last = reading;
            }
        }
        if (!last) {
            // A day without a readable number breaks the chain, so the next day gets no difference
            // spanning two days.
            dayBefore = 0;
            continue;
        }
        // Days are numbered through the year so that neighbours are found across the end of a
        // month: 31 January is 31 and 1 February 32.
        const int day = DayOfYear(plan.dates[i].month, plan.dates[i].day, m_beobachtungsjahr);
        if (dayBefore != 0 && dayBefore + 1 == day) {
            const double withdrawal = *last - readingBefore;
            // A falling reading stores no value and only names the day, but it still becomes the
            // base for the day after. A difference of 0 is stored.
            if (withdrawal < 0) {
                plan.fallingMeterDays.push_back(plan.dates[i]);
            } else {
                plan.rows[i].emplace_back(m_columns.EntryOf(column).key,
                                          StoredValueOf(withdrawal, precision));
            }
        }
        dayBefore = day;
        readingBefore = *last;
    }
}

// Drops the groups that cannot be stored and closes the gaps in place. finer is matched by the old
// indexes, so it no longer fits the plan afterwards.
void C_ClipboardImport::SortOutRowsOfReadings(ImportPlan& plan, const std::vector<bool>& finer,
                                              const ImportOptions& options) const {
    const bool daily = m_ziel == Liste::Tageswerte;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < plan.keys.size(); ++i) {
        const auto& rows = plan.sourceRows[i];
        // Two rows for 3 May without a time are a duplicate in daily values; with a time in each
        // they are readings to be combined.
        if (rows.size() > 1 && !finer[i]) {
            // Which of the rows of a time given twice is meant is not known: none is stored.
            DuplicateDate& duplicate = plan.duplicates.emplace_back();
            duplicate.date = plan.dates[i];
            for (const std::size_t row : rows) {
                duplicate.rows.push_back(row + 1);
            }
            continue;
        }
        // This holds for a single row too: in a day form, one row of 15 May is 1 day of 31.
        if (!daily && finer[i]) {
            std::set<int> days;
            for (const std::size_t row : rows) {
                // Reads the date again because plan.dates keeps only that of the group's first
                // row. The set counts several readings of one day once. Preview has made sure that
                // there is a date column.
                days.insert(LeseDatum(m_table.Cell(row, *m_columns.DateColumn()),
                                      m_columns.EntryOf(*m_columns.DateColumn()).dateForm, m_months)
                                .day);
            }
            const int inMonth = DaysInMonth(plan.dates[i].month, m_beobachtungsjahr);
            if (static_cast<int>(days.size()) < inMonth) {
                // Noted even when the option below lets the month through, so that the user still
                // learns of it.
                plan.incompleteMonths.push_back(
                    {plan.dates[i].month, static_cast<int>(days.size()), inMonth});
                if (!options.unvollstaendigeMonate) {
                    continue;
                }
            }
        }
        if (rows.size() > 1) {
            plan.readingsTotalled += rows.size();
            ++plan.rowsOfReadings;
        }
        // kept is never greater than i, so no group is overwritten before it has been looked at:
        // if the second of three is dropped, the third moves to index 1.
        plan.sourceRows[kept] = rows;
        plan.dates[kept] = plan.dates[i];
        plan.keys[kept] = plan.keys[i];
        ++kept;
    }
    // All three are cut to the same length to stay parallel.
    plan.sourceRows.resize(kept);
    plan.dates.resize(kept);
    plan.keys.resize(kept);
}

} // namespace tavir
