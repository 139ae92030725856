/*
 * Holds for each grid column the index of its entry in the assignment table. Reset lays out the
 * default entries, Assign then changes one column and releases its rivals, and the lookups scan
 * from the left. Until Reset has run there are no columns, and Assign throws.
 */
#include "exchange/ImportColumns.h"

#include <utility>

namespace tavir {
namespace {

constexpr std::size_t kNotImported = 0;

} // namespace

C_ImportColumns::C_ImportColumns(std::vector<Zuordnung> entries) : m_entries(std::move(entries)) {}

void C_ImportColumns::Reset(std::size_t fieldCount, const std::vector<bool>& hidden) {
    m_columns.clear();
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        if (m_entries[entry].isDefault) {
            // Hidden columns take entry 0 on the way: with column 1 hidden, the second default
            // entry lands in column 2.
            while (m_columns.size() < hidden.size() && hidden[m_columns.size()]) {
                m_columns.push_back(kNotImported);
            }
            m_columns.push_back(entry);
        }
    }
    if (m_columns.size() < fieldCount) {
        m_columns.resize(fieldCount, kNotImported);
    }
}

void C_ImportColumns::Assign(std::size_t column, std::size_t entry) {
    const Zuordnung& chosen = m_entries.at(entry);
    m_columns.at(column) = entry;
    // Entry 0 may stand in many columns at once, so choosing an entry that is not imported
    // releases no other column.
    if (!chosen.Imported()) {
        return;
    }
    for (std::size_t other = 0; other < m_columns.size(); ++other) {
        if (other != column && m_entries[m_columns[other]].group == chosen.group) {
            m_columns[other] = kNotImported;
        }
    }
}

std::optional<std::size_t> C_ImportColumns::DateColumn() const {
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        if (EntryOf(column).IsDate()) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> C_ImportColumns::ColumnOfKey(std::string_view key) const {
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        if (EntryOf(column).key == key) {
            return column;
        }
    }
    return std::nullopt;
}

} // namespace tavir
