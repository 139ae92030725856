/*
 * Turns a workbook file into plain values that a test can compare. ReadXlsx unpacks the shared
 * strings, the styles and the first worksheet, closes the archive, and then walks the parsed
 * trees. Strings and styles are collected first, because the cells refer to both by index. A
 * workbook that cannot be opened, or has no readable worksheet, gives an empty XlsxSheet instead
 * of an error.
 */
#pragma once

// Reads the cells of the first sheet of a workbook back, as a spreadsheet would: the package
// unpacked with libzip, its parts parsed with libxml2.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavir {

// A cell's value: a text, a number, or nothing.
using XlsxCell = std::variant<std::monostate, std::string, double>;
using XlsxRows = std::vector<std::vector<XlsxCell>>;

// Per cell also its number format, as the workbook names it ("0", "#,##0.00"; "" when none).
struct XlsxSheet {
    // Indexed by row, then column, both from 0. Rows may differ in length, and gaps hold
    // std::monostate.
    XlsxRows cells;
    // The key is row, then column, from 0. Texts and cells without a value have no entry.
    std::map<std::pair<int, int>, std::string> numberFormats;
    // True only if the split lies below exactly one row and the pane is frozen.
    bool headerFrozen = false;
    // One entry for each col element, in file order.
    std::vector<double> columnWidths;
};

namespace xlsx_detail {

// A missing part or a short read gives an empty string, which Parse turns into a null document.
inline std::string Part(zip_t* archive, const char* name) {
    zip_stat_t stat;
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file || zip_stat(archive, name, 0, &stat) != 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return read == static_cast<zip_int64_t>(stat.size) ? bytes : std::string();
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

inline Doc Parse(const std::string& bytes) {
    return Doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                             XML_PARSE_NONET));
}

// Looks at direct children only. A null parent gives an empty list, so lookups can be chained
// without checks.
inline std::vector<xmlNode*> Children(const xmlNode* parent, const char* name) {
    std::vector<xmlNode*> children;
    for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0) {
            children.push_back(child);
        }
    }
    return children;
}

// libxml2 returns a copy that must be released with xmlFree. A missing attribute reads the same as
// an empty one.
inline std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Joins the text of all descendants, so a string split into several formatted runs comes back
// whole.
inline std::string Text(const xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// "C12" gives column 2, row 11 (from 0).
inline std::pair<int, int> Position(const std::string& reference) {
    int column = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        // Letters count from 1 in base 26: "AB" gives 1, then 1 * 26 + 2 = 28, which is column 27
        // from 0.
        column = column * 26 + (reference[i] - 'A' + 1);
    }
    return {std::atoi(reference.c_str() + i) - 1, column - 1};
}

} // namespace xlsx_detail

inline XlsxSheet ReadXlsx(const std::string& path) {
    using namespace xlsx_detail;
    XlsxSheet sheet;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        return sheet;
    }
    const Doc strings = Parse(Part(archive, "xl/sharedStrings.xml"));
    const Doc styles = Parse(Part(archive, "xl/styles.xml"));
    const Doc worksheet = Parse(Part(archive, "xl/worksheets/sheet1.xml"));
    zip_close(archive);
    // Only the worksheet is required; without strings or styles their tables stay empty.
    if (!worksheet) {
        return sheet;
    }

    std::vector<std::string> shared;
    for (const xmlNode* si :
         Children(strings ? xmlDocGetRootElement(strings.get()) : nullptr, "si")) {
        shared.push_back(Text(si));
    }
    // Style index -> number format code, through cellXfs and numFmts (0 is "General").
    std::map<std::string, std::string> formatCodes{{"0", ""}, {"1", "0"}, {"4", "#,##0.00"}};
    std::vector<std::string> styleFormats;
    const xmlNode* styleRoot = styles ? xmlDocGetRootElement(styles.get()) : nullptr;
    // Must run before the cellXfs loop, which looks up the codes gathered here.
    for (const xmlNode* numFmts : Children(styleRoot, "numFmts")) {
        for (const xmlNode* numFmt : Children(numFmts, "numFmt")) {
            formatCodes[Attribute(numFmt, "numFmtId")] = Attribute(numFmt, "formatCode");
        }
    }
    for (const xmlNode* cellXfs : Children(styleRoot, "cellXfs")) {
        for (const xmlNode* xf : Children(cellXfs, "xf")) {
            // An id without a known code yields "", so the list keeps one entry per xf and its
            // indexes stay true.
            styleFormats.push_back(formatCodes[Attribute(xf, "numFmtId")]);
        }
    }

    const xmlNode* root = xmlDocGetRootElement(worksheet.get());
    for (const xmlNode* views : Children(root, "sheetViews")) {
        for (const xmlNode* view : Children(views, "sheetView")) {
            for (const xmlNode* pane : Children(view, "pane")) {
                sheet.headerFrozen =
                    Attribute(pane, "ySplit") == "1" && Attribute(pane, "state") == "frozen";
            }
        }
    }
    for (const xmlNode* cols : Children(root, "cols")) {
        for (const xmlNode* col : Children(cols, "col")) {
            sheet.columnWidths.push_back(std::atof(Attribute(col, "width").c_str()));
        }
    }
    for (const xmlNode* data : Children(root, "sheetData")) {
        for (const xmlNode* row : Children(data, "row")) {
            for (const xmlNode* c : Children(row, "c")) {
                const auto [r, column] = Position(Attribute(c, "r"));
                // Rows and cells may be skipped in the file, so the grid grows to the position
                // named: row index 11 needs 12 rows.
                if (sheet.cells.size() <= static_cast<std::size_t>(r)) {
                    sheet.cells.resize(static_cast<std::size_t>(r) + 1);
                }
                auto& cells = sheet.cells[static_cast<std::size_t>(r)];
                if (cells.size() <= static_cast<std::size_t>(column)) {
                    cells.resize(static_cast<std::size_t>(column) + 1);
                }
                const std::vector<xmlNode*> values = Children(c, "v");
                // A cell without a value, such as one that is only formatted, keeps its place as
                // std::monostate.
                if (values.empty()) {
                    continue;
                }
                const std::string value = Text(values.front());
                // Type "s" means the value is an index into the shared strings; at() throws if it
                // lies past their end.
                if (Attribute(c, "t") == "s") {
                    cells[static_cast<std::size_t>(column)] =
                        shared.at(static_cast<std::size_t>(std::atoi(value.c_str())));
                } else {
                    cells[static_cast<std::size_t>(column)] = std::strtod(value.c_str(), nullptr);
                    const std::string style = Attribute(c, "s");
                    // A cell without a style attribute uses style 0.
                    const std::size_t index = style.empty() ? 0 : std::stoul(style);
                    sheet.numberFormats[{r, column}] =
                        index < styleFormats.size() ? styleFormats[index] : std::string();
                }
            }
        }
    }
    return sheet;
}

} // namespace tavir
