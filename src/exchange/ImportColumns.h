#pragma once

#include "exchange/ImportZuordnung.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavir {

// Which entry of the assignment table each column of the clipboard grid is assigned to. Every
// column has exactly one entry; a date and each quantity have at most one column.
class C_ImportColumns {
public:
    // Entry 0 is "nicht übernehmen" (BuildZuordnungen).
    explicit C_ImportColumns(std::vector<Zuordnung> entries);

    const std::vector<Zuordnung>& Entries() const { return m_entries; }

    // One column per default entry in table order, then columns that are not imported until
    // there are at least fieldCount columns. Hidden columns are passed over: they are not
    // imported.
    void Reset(std::size_t fieldCount, const std::vector<bool>& hidden = {});
    // Assigns the column; any other column of the entry's group is no longer imported.
    void Assign(std::size_t column, std::size_t entry);

    std::size_t ColumnCount() const { return m_columns.size(); }
    std::size_t EntryIndex(std::size_t column) const { return m_columns.at(column); }
    const Zuordnung& EntryOf(std::size_t column) const { return m_entries[EntryIndex(column)]; }

    // The first column assigned to a date.
    std::optional<std::size_t> DateColumn() const;
    // The column whose entry stores the attribute key.
    std::optional<std::size_t> ColumnOfKey(std::string_view key) const;

private:
    std::vector<Zuordnung> m_entries;
    std::vector<std::size_t> m_columns;
};

} // namespace tavir
