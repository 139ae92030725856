/*
 * Reads sheet names and the cells of one sheet from the XML parts of an .xlsx archive. A sheet is
 * reached in steps: the workbook part gives its relationship id and the date system, the
 * relationships part turns the id into a part name, and the styles and shared strings are loaded
 * before the cells, which refer to both by index. SheetReader then walks the sheet once from start
 * to end, gathering cells and hidden rows and columns in a SheetBuilder. Rows and columns count
 * from 1 in the file and from 0 here.
 */
#include "exchange/XlsxWorkbook.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"
#include "exchange/SerialDate.h"
#include "exchange/WorkbookXmlReader.h"
#include "exchange/ZipArchive.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Elements are matched by namespace and local name, so the prefixes a file chooses do not matter.
constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackage =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
// A sheet's last column, XFD.
constexpr double kMaxColumns = 16384;

// relationship is the id that WorksheetPart looks up; it is empty when the sheet element has none.
struct SheetEntry {
    std::string name;
    std::string relationship;
};

// The order of sheets is what the index of ReadXlsxSheet counts. The 1900 date system holds unless
// the workbook says otherwise.
struct Workbook {
    std::vector<SheetEntry> sheets;
    DateSystem dates = DateSystem::From1900;
};

Workbook ReadWorkbook(const ZipArchive& archive) {
    WorkbookXmlReader reader(archive, kWorkbookPart);
    Workbook workbook;
    while (reader.Next()) {
        if (reader.IsStart(kMain, "workbookPr")) {
            const auto date1904 = reader.Attribute({}, "date1904");
            if (date1904 == "1" || date1904 == "true") {
                workbook.dates = DateSystem::From1904;
            }
        } else if (reader.IsStart(kMain, "sheet")) {
            workbook.sheets.push_back({reader.Attribute({}, "name").value_or(std::string()),
                                       reader.Attribute(kRelationship, "id").value_or("")});
        }
    }
    return workbook;
}

// The part of a relationship of the workbook: relative to xl/ or, with a leading slash, to
// the archive.
std::string WorksheetPart(const ZipArchive& archive, std::string_view relationship) {
    constexpr std::string_view relsPart = "xl/_rels/workbook.xml.rels";
    WorkbookXmlReader reader(archive, relsPart);
    while (reader.Next()) {
        if (reader.IsStart(kPackage, "Relationship") &&
            reader.Attribute({}, "Id") == relationship) {
            const std::string target = reader.Attribute({}, "Target").value_or(std::string());
            // Both "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" become
            // "xl/worksheets/sheet1.xml", as names in the archive have no leading slash.
            return target.starts_with('/') ? target.substr(1) : "xl/" + target;
        }
    }
    throw ImportFileError(FormatMessage(message::kWorkbookPartMissing, {relationship}));
}

// What each cell style (by its index) shows of a number.
std::vector<DateFormatKind> ReadCellStyles(const ZipArchive& archive) {
    constexpr std::string_view stylesPart = "xl/styles.xml";
    std::vector<DateFormatKind> styles;
    // Styles are optional: with an empty list, each number of the sheet stays a plain number.
    if (!archive.Contains(stylesPart)) {
        return styles;
    }
    WorkbookXmlReader reader(archive, stylesPart);
    std::map<int, std::string, std::less<>> codes;
    // Other lists in the styles part hold xf elements too, and counting those would shift the
    // indexes that cells use. Only the xf elements inside cellXfs are taken.
    bool inCellStyles = false;
    while (reader.Next()) {
        if (reader.IsStart(kMain, "numFmt")) {
            codes[std::atoi(reader.Attribute({}, "numFmtId").value_or("0").c_str())] =
                reader.Attribute({}, "formatCode").value_or(std::string());
        } else if (reader.IsStart(kMain, "cellXfs")) {
            // A self-closed cellXfs has no end tag to clear the flag again.
            inCellStyles = !reader.IsEmptyElement();
        } else if (reader.IsEnd(kMain, "cellXfs")) {
            inCellStyles = false;
        } else if (inCellStyles && reader.IsStart(kMain, "xf")) {
            const int id = std::atoi(reader.Attribute({}, "numFmtId").value_or("0").c_str());
            const auto code = codes.find(id);
            // One entry for each xf, so that the position equals the cell's style index. A format
            // id without a code in the file is passed with an empty code, leaving the id alone to
            // decide.
            styles.push_back(KindOfNumberFormat(id, code == codes.end() ? "" : code->second));
        }
    }
    return styles;
}

std::vector<std::string> ReadSharedStrings(const ZipArchive& archive) {
    constexpr std::string_view stringsPart = "xl/sharedStrings.xml";
    std::vector<std::string> strings;
    if (!archive.Contains(stringsPart)) {
        return strings;
    }
    WorkbookXmlReader reader(archive, stringsPart);
    while (reader.Next()) {
        // An si without text still adds an empty string, since cells refer to strings by position.
        if (reader.IsStart(kMain, "si")) {
            // Phonetic runs are a reading aid, not part of the text.
            strings.push_back(reader.ElementText(kMain, "rPh"));
        }
    }
    return strings;
}

// "B3": column 1, row 2. False for a reference that is not letters followed by digits.
bool ReadCellReference(std::string_view reference, std::size_t& row, std::size_t& column) {
    std::size_t i = 0;
    std::size_t letters = 0;
    // Letters are digits of a base 26 without a zero: "AA10" gives 1 * 26 + 1 = 27, so column 26
    // and row 9. At most three capitals are taken; a fourth letter is left for from_chars, which
    // fails on it.
    for (; i < reference.size() && i < 3 && std::isupper(static_cast<unsigned char>(reference[i]));
         ++i) {
        letters = letters * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
    }
    std::size_t number = 0;
    const auto [end, error] =
        std::from_chars(reference.data() + i, reference.data() + reference.size(), number);
    if (letters == 0 || error != std::errc() || end != reference.data() + reference.size() ||
        number == 0) {
        return false;
    }
    // Written only on success, so a caller's own row and column survive a bad reference.
    row = number - 1;
    column = letters - 1;
    return true;
}

// A workbook's truth value: "1" or "true".
bool IsTrue(const std::optional<std::string>& value) {
    return value == "1" || value == "true";
}

std::optional<double> ReadNumber(std::string_view text) {
    double value = 0.0;
    // from_chars ignores the locale and must use up the whole text: "1.5" is a number, while "1,5"
    // stops at the comma and gives none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Holds what the cells of a sheet refer to, and the sheet being built. An object reads one sheet,
// as Read ends by taking the result out of m_sheet.
class SheetReader {
public:
    SheetReader(const ZipArchive& archive, DateSystem dates)
        : m_styles(ReadCellStyles(archive)), m_strings(ReadSharedStrings(archive)), m_dates(dates) {
    }

    Sheet Read(WorkbookXmlReader& reader) {
        std::size_t row = 0;
        std::size_t column = 0;
        bool firstRow = true;
        while (reader.Next()) {
            if (reader.IsStart(kMain, "row")) {
                const auto number = reader.Attribute({}, "r");
                const std::size_t given = number ? std::strtoull(number->c_str(), nullptr, 10) : 0;
                // The row number may be left out, and 0 stands for that, also when the text has no
                // digits. A first row without one is row 0, a later one follows its predecessor:
                // after r="5", which is row 4, comes row 5.
                row = given > 0 ? given - 1 : (firstRow ? 0 : row + 1);
                firstRow = false;
                column = 0;
                if (IsTrue(reader.Attribute({}, "hidden"))) {
                    m_sheet.HideRows(row, 1);
                }
            } else if (reader.IsStart(kMain, "col") && IsTrue(reader.Attribute({}, "hidden"))) {
                // min and max count columns from 1.
                const auto first = ReadNumber(reader.Attribute({}, "min").value_or(""));
                const auto last = ReadNumber(reader.Attribute({}, "max").value_or(""));
                // The limits are checked on the doubles, before the casts, so an absurd range
                // never reaches HideColumns. min 2 and max 4 hide three columns from column 1.
                if (first && last && *first >= 1 && *last >= *first && *last <= kMaxColumns) {
                    m_sheet.HideColumns(static_cast<std::size_t>(*first) - 1,
                                        static_cast<std::size_t>(*last - *first) + 1);
                }
            } else if (reader.IsStart(kMain, "c")) {
                // A copy, so that a cell's reference places that cell without moving the row that
                // later cells fall back on.
                std::size_t cellRow = row;
                if (const auto reference = reader.Attribute({}, "r");
                    !reference || !ReadCellReference(*reference, cellRow, column)) {
                    cellRow = row;
                }
                // This moves the reader off the start tag, so the cell's own attributes must have
                // been read before.
                SheetCell cell = ReadCell(reader);
                if (!cell.IsEmpty()) {
                    m_sheet.Put(cellRow, column, std::move(cell));
                }
                // Counted for empty cells too. A cell without a reference takes the next column:
                // after "C2", column 2, it lands in column 3.
                ++column;
            }
        }
        return m_sheet.Take();
    }

private:
    SheetCell ReadCell(WorkbookXmlReader& reader) {
        // Type and style are attributes of the start tag and have to be read before the loop below
        // leaves it. Without a type the cell is a number, without a style it has style 0.
        const std::string type = reader.Attribute({}, "t").value_or("n");
        const std::size_t style =
            std::strtoull(reader.Attribute({}, "s").value_or("0").c_str(), nullptr, 10);
        std::string value;
        bool hasValue = false;
        if (!reader.IsEmptyElement()) {
            const int depth = reader.Depth();
            // Stops on the cell's end tag, so Read goes on with the next cell. Text outside v and
            // is, such as a formula, is passed over.
            while (reader.Next() && reader.Depth() > depth) {
                if (reader.IsStart(kMain, "v")) {
                    value = reader.ElementText(kMain);
                    hasValue = true;
                } else if (reader.IsStart(kMain, "is")) {
                    value = reader.ElementText(kMain, "rPh");
                    hasValue = true;
                }
            }
        }
        SheetCell cell;
        // A cell that carries only a style or a formula without a result counts as empty.
        if (!hasValue) {
            return cell;
        }
        if (type == "s") {
            const auto index = ReadNumber(value);
            // Compared as doubles before the cast, so a negative index or one past the table
            // leaves the text empty.
            if (index && *index >= 0 && *index < static_cast<double>(m_strings.size())) {
                cell.text = m_strings[static_cast<std::size_t>(*index)];
            }
        } else if (type == "d") {
            cell.text = IsoDateText(value);
        } else if (type != "n") {
            cell.text = std::move(value); // inline and formula strings, truth values, errors
        } else if (const auto number = ReadNumber(value)) {
            // A style index past the list means a plain number.
            const DateFormatKind kind =
                style < m_styles.size() ? m_styles[style] : DateFormatKind::NoDate;
            if (kind != DateFormatKind::NoDate) {
                cell.text = SerialDateText(*number, m_dates, kind);
            }
            // Also reached when a date style gave no text: the cell then keeps its number instead
            // of losing its content.
            if (cell.text.empty()) {
                cell.number = number;
            }
        } else {
            // Declared a number but not readable as one: the text is kept as it stands.
            cell.text = std::move(value);
        }
        return cell;
    }

    std::vector<DateFormatKind> m_styles;
    std::vector<std::string> m_strings;
    DateSystem m_dates;
    SheetBuilder m_sheet;
};

} // namespace

std::vector<std::string> XlsxSheetNames(const ZipArchive& archive) {
    std::vector<std::string> names;
    // Binding to the sheets member keeps the temporary Workbook alive for the whole loop, so its
    // names can be moved out.
    for (SheetEntry& sheet : ReadWorkbook(archive).sheets) {
        names.push_back(std::move(sheet.name));
    }
    return names;
}

Sheet ReadXlsxSheet(const ZipArchive& archive, std::size_t index) {
    const Workbook workbook = ReadWorkbook(archive);
    // Checked before any other part is opened, as the index may not fit this workbook.
    if (index >= workbook.sheets.size()) {
        throw ImportFileError(FormatMessage(message::kSheetMissing));
    }
    const std::string part = WorksheetPart(archive, workbook.sheets[index].relationship);
    SheetReader sheetReader(archive, workbook.dates);
    WorkbookXmlReader reader(archive, part);
    return sheetReader.Read(reader);
}

} // namespace tavir
