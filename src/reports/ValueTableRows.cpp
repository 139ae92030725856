/*
 * Builds the HTML rows of a value table directly from the XML tree. The mw children are first
 * collected and sorted, then one RowWriter, which has worked out the columns and number formats
 * once, appends each row to the same string. NaN stands throughout for a missing or refused number
 * and leads to an empty cell, not to an error.
 */
#include "reports/ValueTableRows.h"

#include "reports/NodeAttributes.h"
#include "reports/StoredNumber.h"

#include "document/ValueRules.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/xsltInternals.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tavir {
namespace {

// A null pointer becomes an empty text, so callers need no test of their own. The view does not
// own the characters.
std::string_view Text(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool IsUnqualified(const xmlNode* node, std::string_view name) {
    return !node->ns && Text(node->name) == name;
}

// number() of an attribute: its text as XPath reads it, NaN when it is missing.
double PlainNumber(const xmlNode* attribute) {
    return attribute ? xmlXPathCastNodeToNumber(const_cast<xmlNode*>(attribute))
                     : std::numeric_limits<double>::quiet_NaN();
}

// Quotes stay as they are, since the results are written only between tags and never inside an
// attribute.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

// format-number with one of the stylesheet's decimal formats.
class NumberFormat {
public:
    // A null name selects the stylesheet's default decimal format. The pattern is kept as a
    // pointer, so it must outlive this object; the callers pass literals.
    NumberFormat(_xsltStylesheet* style, const char* name, const char* pattern)
        : format_(xsltDecimalFormatGetByName(
              style, const_cast<xmlChar*>(reinterpret_cast<const xmlChar*>(name)))),
          pattern_(reinterpret_cast<const xmlChar*>(pattern)) {}

    void Append(std::string& out, double number) const {
        // Stays null if the conversion yields nothing, in which case nothing is appended.
        // Otherwise the text is allocated by the library and freed here.
        xmlChar* text = nullptr;
        xsltFormatNumberConversion(format_, const_cast<xmlChar*>(pattern_), number, &text);
        out += Text(text);
        xmlFree(text);
    }

private:
    xsltDecimalFormat* format_;
    const xmlChar* pattern_;
};

struct Row {
    const xmlNode* mw;
    double month;
    double day;
};

// xsl:sort's order of numbers: NaN before every number, equal keys left to the next key.
int CompareSortKeys(double left, double right) {
    // NaN has to be handled apart: it compares false with everything, which would break the
    // consistent order the sort relies on. The keys 3, NaN, 1 come out as NaN, 1, 3.
    if (std::isnan(left) || std::isnan(right)) {
        return std::isnan(left) == std::isnan(right) ? 0 : (std::isnan(left) ? -1 : 1);
    }
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::vector<Row> SortedRows(const xmlNode* list) {
    std::vector<Row> rows;
    for (const xmlNode* child = list->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && IsUnqualified(child, "mw")) {
            rows.push_back({child, PlainNumber(UnqualifiedAttribute(child, "m")),
                            PlainNumber(UnqualifiedAttribute(child, "t"))});
        }
    }
    // The sort must be stable so that rows with the same month and day keep their document order.
    std::ranges::stable_sort(rows, [](const Row& left, const Row& right) {
        const int byMonth = CompareSortKeys(left.month, right.month);
        return byMonth != 0 ? byMonth < 0 : CompareSortKeys(left.day, right.day) < 0;
    });
    return rows;
}

class RowWriter {
public:
    // Works out per column what is the same for every row, so that writing a row needs no further
    // look at the quantities. The table is held by reference and must outlive the writer.
    RowWriter(const ValueTable& table, _xsltStylesheet* style)
        : table_(table), daily_(Text(table.list->name) == "tageswerte"),
          number_(style, "zahl", "0,00"), twoDigits_(style, nullptr, "00") {
        for (const xmlNode* quantity : table.quantities) {
            const xmlNode* unit = UnqualifiedAttribute(quantity, "Einheit");
            columns_.push_back({NodeText(UnqualifiedAttribute(quantity, "Attr")),
                                unit && NodeText(unit) == "m_uMP", LimitsOfMessgroesse(quantity)});
            if (columns_.back().attr == "mph") {
                // A copy, not a pointer into columns_, whose elements move when a later column
                // makes the vector grow.
                height_ = columns_.back().limits;
            }
        }
    }

    void Append(std::string& out, const Row& row, bool odd) const {
        out += odd ? "<tr style=\"font-size: 8pt\" class=\"a\">\n<td>"
                   : "<tr style=\"font-size: 8pt\" class=\"b\">\n<td>";
        if (daily_) {
            AppendDate(out, row);
        } else {
            AppendMonthName(out, row);
        }
        out += "</td>\n";
        // Without a height column the limits are null and the height is NaN, which leaves every
        // level cell of the row empty.
        const double height =
            StoredNumber(UnqualifiedAttribute(row.mw, "mph"), height_ ? &*height_ : nullptr);
        for (const Column& column : columns_) {
            const xmlNode* value = AttributeByName(row.mw, column.attr);
            const double number = StoredNumber(value, &column.limits);
            out += "<td class=\"r\" nowrap>";
            AppendNumber(out, number);
            out += "</td>\n";
            // Such a quantity fills two cells, so the row has more cells than the table has
            // quantities. The second is written even when it stays empty, to keep later columns in
            // place.
            if (column.belowMeasuringPoint) {
                out += "<td class=\"calc\" nowrap>";
                AppendLevel(out, height, number, column.limits.precision);
                out += "</td>\n";
            }
        }
        out += "</tr>\n";
    }

private:
    struct Column {
        std::string attr;
        bool belowMeasuringPoint;
        MessgroesseLimits limits;
    };

    // The cell of a missing or refused value is left blank, where format-number would write its
    // text for NaN.
    void AppendNumber(std::string& out, double number) const {
        if (!std::isnan(number)) {
            number_.Append(out, number);
        }
    }

    // The absolute level, height minus level, rounded as the lists convert it.
    void AppendLevel(std::string& out, double height, double level, int precision) const {
        if (!std::isnan(height) && !std::isnan(level)) {
            // The difference takes the way through the stored form, so it is rounded to the
            // column's precision before the display format is applied. A height of 120.5 and a
            // level of 3.25 give 117.25.
            AppendNumber(out,
                         NumberOf(StoredValueOf(height - level, precision)).value_or(std::nan("")));
        }
    }

    void AppendDate(std::string& out, const Row& row) const {
        // A date with only one of its two parts is not written at all.
        if (std::isnan(row.day) || std::isnan(row.month)) {
            return;
        }
        twoDigits_.Append(out, row.day);
        out += '.';
        twoDigits_.Append(out, row.month);
        out += '.';
        // The year comes as text from the caller, unlike the two numbers before it, so it is
        // escaped.
        AppendEscaped(out, table_.year);
    }

    void AppendMonthName(std::string& out, const Row& row) const {
        for (const xmlNode* month : table_.months) {
            const xmlNode* name = UnqualifiedAttribute(month, "Kurzname");
            // Compares as numbers, so a code "01" matches a month "1". A NaN month equals nothing
            // and leaves the cell empty; the first named match wins.
            if (name && PlainNumber(UnqualifiedAttribute(month, "Code")) == row.month) {
                AppendEscaped(out, NodeText(name));
                return;
            }
        }
    }

    const ValueTable& table_;
    bool daily_;
    NumberFormat number_;
    NumberFormat twoDigits_;
    std::vector<Column> columns_;
    // The limits of the measuring-point height, when the table has its column: the check reads
    // a row's height only then.
    std::optional<MessgroesseLimits> height_;
};

} // namespace

std::string ValueTableRows(const ValueTable& table, _xsltStylesheet* style) {
    if (!table.list) {
        return {};
    }
    const std::vector<Row> rows = SortedRows(table.list);
    // Checked before the writer and the leading line break, so a list without rows yields a truly
    // empty string.
    if (rows.empty()) {
        return {};
    }
    const RowWriter writer(table, style);
    std::string out = "\n";
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Counting starts at 0, so the first row gets class a.
        writer.Append(out, rows[index], index % 2 == 0);
    }
    return out;
}

} // namespace tavir
