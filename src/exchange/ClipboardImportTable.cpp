/*
 * Turns pasted text into a table and looks things up in it. Parsing drops blank lines before
 * splitting, so row indices count only the kept lines. Rows may differ in length, which Cell evens
 * out for lookups.
 */
#include "exchange/ClipboardImportTable.h"

#include <algorithm>

namespace tavir {
namespace {

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // At the last field tab is npos and substr cuts the count to what remains; "a\t\tb" gives
        // "a", "" and "b", so columns keep their place.
        fields.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

} // namespace

const std::string& ImportTable::Cell(std::size_t row, std::size_t column) const {
    // Static because the reference returned must outlive the call.
    static const std::string empty;
    if (row >= rows.size() || column >= rows[row].size()) {
        return empty;
    }
    return rows[row][column];
}

bool ImportTable::HasHidden() const {
    return std::ranges::find(hiddenRows, true) != hiddenRows.end() ||
           std::ranges::find(hiddenColumns, true) != hiddenColumns.end();
}

Dezimaltrennzeichen SeparatorOfTable(const ImportTable& table) {
    SeparatorVotes votes;
    for (const auto& fields : table.rows) {
        for (const std::string& field : fields) {
            votes.Count(field);
        }
    }
    return votes.Suggested();
}

ImportTable ParseClipboardText(std::string_view text) {
    ImportTable table;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final line break find gives npos; the minimum keeps end + 1 from wrapping to 0
        // and restarting the loop forever.
        const auto end = std::min(text.find('\n', start), text.size());
        auto line = text.substr(start, end - start);
        // Must precede the blank test, which does not count a carriage return as blank.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        start = end + 1;
        if (IsBlankLine(line)) {
            continue;
        }
        table.rows.push_back(SplitFields(line));
        table.fieldCount = std::max(table.fieldCount, table.rows.back().size());
    }
    return table;
}

} // namespace tavir
