/*
 * Reads OpenDocument spreadsheets by moving an XML reader forward through content.xml. Sheet names
 * and cells both come from one walk over the tables, whose callback gets the reader on a table's
 * start tag and ends the walk by returning false. For the wanted sheet, rows and cells are
 * expanded by their repeat counts and put into a SheetBuilder at running positions. The helpers
 * share the reader's position, so each must stop at the end of the element it reads.
 */
#include "exchange/OdsWorkbook.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"
#include "exchange/SerialDate.h"
#include "exchange/WorkbookXmlReader.h"
#include "exchange/ZipArchive.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <vector>

namespace tavir {
namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kContentPart = "content.xml";
// Runs of blanks in a cell's text; a longer run is cut, as no value needs it.
constexpr std::size_t kMaxSpaces = 100;

// How often a row, cell or blank repeats, at most bound; 1 when the attribute is missing or no
// number. The bound is past the most cells, so that a sheet that repeats more is refused.
std::size_t Repeats(const WorkbookXmlReader& reader, std::string_view ns,
                    std::string_view attribute, std::size_t bound = kMaxImportCells + 1) {
    // "0", "-3" and "2x" all count as 1.
    const std::string text = reader.Attribute(ns, attribute).value_or("1");
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Tested first because from_chars leaves count at 0 on overflow, which the test below would
    // turn into a single repeat.
    if (error == std::errc::result_out_of_range) {
        return bound;
    }
    return error != std::errc() || end != text.data() + text.size() || count == 0
               ? 1
               : std::min(count, bound);
}

// A row or column that is collapsed or filtered away.
bool IsHidden(const WorkbookXmlReader& reader) {
    const auto visibility = reader.Attribute(kTable, "visibility");
    return visibility && *visibility != "visible";
}

// Calls found for each table of the spreadsheet (not those inside cells) with its index, the
// reader on its start tag.
void ForEachTable(WorkbookXmlReader& reader,
                  const std::function<bool(std::size_t, WorkbookXmlReader&)>& found) {
    // Negative until the spreadsheet element is met. Tables count only one level below it, so one
    // nested in a cell lies deeper and takes no index.
    int spreadsheetDepth = -1;
    std::size_t index = 0;
    while (reader.Next()) {
        if (reader.IsStart(kOffice, "spreadsheet")) {
            spreadsheetDepth = reader.Depth();
        } else if (spreadsheetDepth >= 0 && reader.Depth() == spreadsheetDepth + 1 &&
                   reader.IsStart(kTable, "table")) {
            if (!found(index++, reader)) {
                return;
            }
        }
    }
}

// The text of the cell's paragraphs, joined by blanks; notes are left out.
std::string CellText(WorkbookXmlReader& reader) {
    std::string text;
    // An element written as <x/> has no end tag, so reading on would already consume the node
    // after it.
    if (reader.IsEmptyElement()) {
        return text;
    }
    const int depth = reader.Depth();
    int paragraphs = 0;
    while (reader.Next() && reader.Depth() > depth) {
        if (reader.IsStart(kOffice, "annotation")) {
            // A note has paragraphs of its own, which the loop would otherwise add to the cell's
            // value.
            reader.ElementText(kOffice); // skips the note
        } else if (reader.IsStart(kText, "p")) {
            text += paragraphs++ > 0 ? " " : "";
        } else if (reader.IsStart(kText, "s")) {
            // The format stores a run of blanks as an element with a count: a count of 3 adds
            // three, a missing one adds one.
            text.append(Repeats(reader, kText, "c", kMaxSpaces), ' ');
        } else if (reader.IsStart(kText, "tab") || reader.IsStart(kText, "line-break")) {
            text += ' ';
        } else if (reader.IsText()) {
            // Taken at any depth, so that words inside spans and links belong to the text too.
            text += reader.Value();
        }
    }
    return text;
}

// The typed value wins over the displayed text: a percentage with the value 0.25 shown as "25 %"
// gives the number 0.25. The attributes are read first, as they belong to the start tag that
// CellText leaves.
SheetCell ReadCell(WorkbookXmlReader& reader) {
    const std::string type = reader.Attribute(kOffice, "value-type").value_or("");
    SheetCell cell;
    if (type == "float" || type == "percentage" || type == "currency") {
        const std::string value = reader.Attribute(kOffice, "value").value_or("");
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a number; "12,5" stops at the comma and leaves the cell to its
        // displayed text.
        if (!value.empty() && error == std::errc() && end == value.data() + value.size()) {
            cell.number = number;
        }
    } else if (type == "date") {
        cell.text = IsoDateText(reader.Attribute(kOffice, "date-value").value_or(""));
    }
    // The paragraphs are read in any case, so that the reader ends on the cell's end.
    std::string text = CellText(reader);
    // Reached by strings and other types, and by numbers and dates whose attribute gave nothing.
    if (!cell.number && cell.text.empty()) {
        cell.text = std::move(text);
    }
    return cell;
}

// Collects the cells of one table. The row and column counters hold the position of the next
// declaration and are not reset, so each table needs an object of its own.
class TableReader {
public:
    Sheet Read(WorkbookXmlReader& reader) {
        if (reader.IsEmptyElement()) {
            return {};
        }
        const int depth = reader.Depth();
        while (reader.Next() && reader.Depth() > depth) {
            // Matched at any depth, as groups and header rows may wrap the rows. ReadRow consumes
            // the cells, so rows of a table nested in a cell do not turn up here.
            if (reader.IsStart(kTable, "table-row")) {
                ReadRow(reader);
            } else if (reader.IsStart(kTable, "table-column")) {
                // Columns are declared in order, also inside groups and header columns.
                const std::size_t repeats = Repeats(reader, kTable, "number-columns-repeated");
                if (IsHidden(reader)) {
                    m_sheet.HideColumns(m_column, repeats);
                }
                // Visible columns move the position too: after a visible declaration repeated
                // twice, a hidden one starts at column 2.
                m_column += repeats;
            }
        }
        return m_sheet.Take();
    }

private:
    struct RepeatedCell {
        std::size_t column;
        std::size_t repeats;
        SheetCell cell;
    };

    // The cells are collected before any is put, because the reader passes the row once while a
    // repeated row needs them for every copy. Hidden rows are marked, but their cells are kept
    // like the others.
    void ReadRow(WorkbookXmlReader& reader) {
        const std::size_t repeats = Repeats(reader, kTable, "number-rows-repeated");
        if (IsHidden(reader)) {
            m_sheet.HideRows(m_row, repeats);
        }
        std::vector<RepeatedCell> cells;
        if (!reader.IsEmptyElement()) {
            const int depth = reader.Depth();
            std::size_t column = 0;
            while (reader.Next() && reader.Depth() > depth) {
                // Covered cells, which lie under a merged one, take up columns as well; without
                // them the cells that follow would move left.
                if (reader.Depth() == depth + 1 && (reader.IsStart(kTable, "table-cell") ||
                                                    reader.IsStart(kTable, "covered-table-cell"))) {
                    const std::size_t columns = Repeats(reader, kTable, "number-columns-repeated");
                    SheetCell cell = ReadCell(reader);
                    if (!cell.IsEmpty()) {
                        cells.push_back({column, columns, std::move(cell)});
                    }
                    // Empty cells are not stored but still count: after one repeated 3 times from
                    // column 0, the next cell is in column 3.
                    column += columns;
                }
            }
        }
        // Empty rows only move the next row down.
        for (std::size_t copy = 0; copy < repeats && !cells.empty(); ++copy) {
            // For a row 4 repeated twice, a cell at column 2 repeated 3 times fills columns 2 to 4
            // of rows 4 and 5.
            for (const RepeatedCell& repeated : cells) {
                for (std::size_t k = 0; k < repeated.repeats; ++k) {
                    m_sheet.Put(m_row + copy, repeated.column + k, repeated.cell);
                }
            }
        }
        m_row += repeats;
    }

    SheetBuilder m_sheet;
    std::size_t m_row = 0;
    std::size_t m_column = 0;
};

} // namespace

// The manifest describes each encrypted part with an encryption-data element, and the first one
// found decides. An archive without a manifest counts as not encrypted.
bool IsEncryptedOds(const ZipArchive& archive) {
    constexpr std::string_view manifestPart = "META-INF/manifest.xml";
    constexpr std::string_view manifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
    if (!archive.Contains(manifestPart)) {
        return false;
    }
    WorkbookXmlReader reader(archive, manifestPart);
    while (reader.Next()) {
        if (reader.IsStart(manifest, "encryption-data")) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> OdsSheetNames(const ZipArchive& archive) {
    WorkbookXmlReader reader(archive, kContentPart);
    std::vector<std::string> names;
    ForEachTable(reader, [&](std::size_t, WorkbookXmlReader& table) {
        // A table without a name still gets an entry, so that positions in the list match the
        // index ReadOdsSheet takes.
        names.push_back(table.Attribute(kTable, "name").value_or(std::string()));
        return true;
    });
    return names;
}

Sheet ReadOdsSheet(const ZipArchive& archive, std::size_t index) {
    WorkbookXmlReader reader(archive, kContentPart);
    std::optional<Sheet> sheet;
    ForEachTable(reader, [&](std::size_t found, WorkbookXmlReader& table) {
        if (found == index) {
            sheet = TableReader().Read(table);
        }
        // Ends the walk once the sheet is read, so later tables are not parsed.
        return !sheet;
    });
    // Nothing is set only when the index is past the last table; an empty table gives an empty
    // sheet instead.
    if (!sheet) {
        throw ImportFileError(FormatMessage(message::kSheetMissing));
    }
    return std::move(*sheet);
}

} // namespace tavir
