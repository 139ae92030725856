#include "exchange/ImportHeadings.h"

#include "exchange/ImportCell.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tavir {
namespace {

// How many rows from the top are looked at for the first row of data.
constexpr std::size_t kRowsLookedAt = 50;

// The words that name a quantity in a heading, lower case, the more particular ones first.
struct HeadingWord {
    std::string_view word;
    std::string_view key;
};
constexpr std::array kQuantityWords{
    HeadingWord{"ruhe", "mg_WiR"},
    HeadingWord{"abgesenkt", "mg_Wabg"},
    HeadingWord{"absenkung", "mg_Wabg"},
    HeadingWord{"förderstrom", "mg_WabgQF"},
    HeadingWord{"förderleistung", "mg_WabgQF"},
    HeadingWord{"messpunkt", "mph"},
    HeadingWord{"entnahme", "mg_Entn"},
    HeadingWord{"fördermenge", "mg_Entn"},
    HeadingWord{"ableitung", "mg_Abl"},
    HeadingWord{"schüttung", "mg_QS"},
    HeadingWord{"temperatur", "mg_WT"},
    HeadingWord{"wasserstand", "mg_Wst"},
    HeadingWord{"pegel", "mg_Wst"},
};
constexpr std::array<std::string_view, 5> kDateWords{"datum", "zeit", "date", "time", "monat"};

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool HasDigit(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsHeaderLine(const std::vector<std::string>& cells) {
    bool text = false;
    for (const std::string& cell : cells) {
        const std::string_view trimmed = TrimmedCell(cell);
        if (HasDigit(trimmed)) {
            return false;
        }
        text = text || !trimmed.empty();
    }
    return text;
}

// The entry whose key and unit fit the heading; entry 0 ("nicht übernehmen") when none does.
std::size_t EntryOfHeading(std::string_view heading, const C_ImportColumns& columns) {
    const std::string lower = LowerCase(TrimmedCell(heading));
    if (lower.empty()) {
        return 0;
    }
    const auto& entries = columns.Entries();
    // The quantity's own title first, then its words.
    for (std::size_t entry = 1; entry < entries.size(); ++entry) {
        if (!entries[entry].IsDate() && LowerCase(entries[entry].text) == lower) {
            return entry;
        }
    }
    const bool inNN = lower.find("nn") != std::string::npos;
    for (const HeadingWord& word : kQuantityWords) {
        if (lower.find(word.word) == std::string::npos) {
            continue;
        }
        for (std::size_t entry = 1; entry < entries.size(); ++entry) {
            if (entries[entry].key == word.key && entries[entry].levelInNN == inNN) {
                return entry;
            }
        }
        for (std::size_t entry = 1; entry < entries.size(); ++entry) {
            if (entries[entry].key == word.key) {
                return entry;
            }
        }
    }
    return 0;
}

// Whether the column's first dates are days of one month: then they are days, also where the
// monthly values are imported (and are totalled into the month); otherwise each date stands for
// its month.
bool HoldsDays(const ImportTable& table, const ImportLayout& layout, std::size_t column,
               const MonthNames& months) {
    std::vector<int> seen;
    for (std::size_t row = layout.firstDataRow; row < table.rows.size() && seen.size() < 3; ++row) {
        const ImportDate date =
            LeseDatum(table.Cell(row, column), ImportDateForm::TagMonat, months);
        if (date.withTime || std::ranges::find(seen, date.month) != seen.end()) {
            return true;
        }
        seen.push_back(date.month);
    }
    return false;
}

// The date entry that reads the column's dates as its cells show them: with or without a year,
// days or months.
std::size_t DateEntryOfCells(const ImportTable& table, const ImportLayout& layout,
                             std::size_t column, const C_ImportColumns& columns,
                             const MonthNames& months) {
    const std::string& cell = table.Cell(layout.firstDataRow, column);
    const bool days = HoldsDays(table, layout, column, months);
    const auto& entries = columns.Entries();
    for (std::size_t entry = 1; entry < entries.size(); ++entry) {
        const ImportDateForm form = entries[entry].dateForm;
        if (form == ImportDateForm::None) {
            continue;
        }
        const ImportDate date = LeseDatum(cell, form, months);
        const bool fits = IsValidDayOfMonth(date) &&
                          (form == ImportDateForm::Monat ? !days || !date.withDay : date.withDay) &&
                          (form != ImportDateForm::TagMonat || date.year == 0) &&
                          (form != ImportDateForm::TagMonatJahr || date.year != 0);
        if (fits) {
            return entry;
        }
    }
    return 0;
}

} // namespace

ImportLayout DetectLayout(const ImportTable& table, const C_ImportColumns& columns,
                          const MonthNames& months) {
    ImportLayout layout;
    const auto dateColumn = columns.DateColumn();
    if (!dateColumn) {
        return layout;
    }
    const ImportDateForm form = columns.EntryOf(*dateColumn).dateForm;
    for (std::size_t row = 0; row < table.rows.size() && row < kRowsLookedAt; ++row) {
        const std::string& cell = table.Cell(row, *dateColumn);
        if (!IsNoDate(cell, months) && IsValidDayOfMonth(LeseDatum(cell, form, months))) {
            layout.firstDataRow = row;
            if (row > 0 && IsHeaderLine(table.rows[row - 1])) {
                layout.headerRow = row - 1;
            }
            return layout;
        }
    }
    return layout;
}

void AssignByHeadings(const ImportTable& table, const ImportLayout& layout,
                      const MonthNames& months, C_ImportColumns& columns) {
    if (!layout.headerRow) {
        return;
    }
    const auto& headings = table.rows[*layout.headerRow];
    // The first date heading names the date column; a second ("Uhrzeit" beside "Datum") does not.
    bool dateNamed = false;
    for (std::size_t column = 0; column < headings.size() && column < columns.ColumnCount();
         ++column) {
        const std::string lower = LowerCase(headings[column]);
        const bool dateHeading = std::ranges::any_of(kDateWords, [&](std::string_view word) {
            return lower.find(word) != std::string::npos;
        });
        std::size_t entry = 0;
        if (dateHeading && !dateNamed) {
            entry = DateEntryOfCells(table, layout, column, columns, months);
            dateNamed = entry != 0;
        }
        if (entry == 0) {
            entry = EntryOfHeading(headings[column], columns);
        }
        if (entry != 0) {
            columns.Assign(column, entry);
        }
    }
}

} // namespace tavir
