#include "exchange/InterfaceValues.h"

#include "document/DayText.h"
#include "document/Messstelle.h"

#include <libxml/xpath.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tavir {
namespace {

std::string_view Text(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool Named(const xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE && !node->ns && Text(node->name) == name;
}

// The name as XPath's name() gives it: with the prefix, if any.
std::string QualifiedName(const xmlAttr* attribute) {
    std::string name;
    if (attribute->ns && attribute->ns->prefix) {
        name.append(Text(attribute->ns->prefix)).push_back(':');
    }
    return name.append(Text(attribute->name));
}

// The attribute's text; a parsed attribute holds it in one text node, read without copying.
std::string AttributeText(const xmlAttr* attribute) {
    const xmlNode* text = attribute->children;
    if (!text || (text->type == XML_TEXT_NODE && !text->next)) {
        return std::string(Text(text ? text->content : nullptr));
    }
    xmlChar* content = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
    std::string copy(Text(content));
    xmlFree(content);
    return copy;
}

// The attribute of that name outside any namespace, as XPath's @name finds it (never a default
// that a document type declares).
const xmlAttr* FindAttribute(const xmlNode* element, std::string_view name) {
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && Text(attribute->name) == name) {
            return attribute;
        }
    }
    return nullptr;
}

std::string AttributeText(const xmlNode* element, std::string_view name) {
    const xmlAttr* attribute = FindAttribute(element, name);
    return attribute ? AttributeText(attribute) : std::string();
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// As libxml2 writes an attribute value: markup characters and white space other than the blank
// as references, everything else unchanged.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
        }
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// The day or month of a row as the plausibility check reads it; not a number (sorted first,
// written "aN") where the check finds none, which only a report that failed the check holds.
double DayOrMonth(const xmlNode* row, std::string_view name) {
    const std::optional<int> number = DayOrMonthNumber(AttributeText(row, name));
    return number ? *number : NAN;
}

// substring(100 + number, 2): two digits for a day or month, and whatever XPath makes of other
// numbers ("aN" for none).
std::string TwoDigits(double number) {
    if (number >= 0 && number <= 99 && number == std::floor(number)) {
        const int whole = static_cast<int>(number);
        return {static_cast<char>('0' + whole / 10), static_cast<char>('0' + whole % 10)};
    }
    xmlChar* text = xmlXPathCastNumberToString(100 + number);
    std::string digits(Text(text).substr(1));
    xmlFree(text);
    return digits;
}

// XSLT's number order: a value that is no number comes before every number.
int CompareNumbers(double left, double right) {
    if (std::isnan(left) || std::isnan(right)) {
        return std::isnan(right) - std::isnan(left);
    }
    return (left > right) - (left < right);
}

// Code and Einheit of the first reference quantity with the attribute's name, escaped for the
// file; empty for a name the reference does not know.
class QuantityTable {
public:
    explicit QuantityTable(const xmlNode* initDaten) {
        for (const xmlNode* group = initDaten ? initDaten->children : nullptr; group;
             group = group->next) {
            if (!Named(group, "Messgroesse")) {
                continue;
            }
            for (const xmlNode* z = group->children; z; z = z->next) {
                const xmlAttr* attr = Named(z, "Z") ? FindAttribute(z, "Attr") : nullptr;
                if (attr) {
                    // Code and Einheit each come from the first such quantity that has one.
                    Quantity& quantity = quantities_[AttributeText(attr)];
                    Fill(quantity.code, z, "Code");
                    Fill(quantity.unit, z, "Einheit");
                }
            }
        }
    }

    struct Quantity {
        std::string code;
        std::string unit;
    };

    const Quantity& Find(const std::string& name) const {
        static const Quantity unknown;
        const auto found = quantities_.find(name);
        return found == quantities_.end() ? unknown : found->second;
    }

private:
    static void Fill(std::string& field, const xmlNode* z, std::string_view name) {
        const xmlAttr* attribute = FindAttribute(z, name);
        if (field.empty() && attribute) {
            field = Escaped(AttributeText(attribute));
        }
    }

    std::map<std::string, Quantity, std::less<>> quantities_;
};

struct Value {
    std::string name;
    std::string text;
    const xmlAttr* mph; // the measuring point of the value's row, if it names one
    double month;
    double day;
};

// Every non-blank "mg_" attribute on the mw rows of the station's children of that name, in
// document order.
std::vector<Value> ValuesOf(const xmlNode* station, std::string_view part) {
    std::vector<Value> values;
    for (const xmlNode* group = station->children; group; group = group->next) {
        if (!Named(group, part)) {
            continue;
        }
        for (const xmlNode* row = group->children; row; row = row->next) {
            if (!Named(row, "mw")) {
                continue;
            }
            double month = NAN;
            double day = NAN;
            const xmlAttr* mph = nullptr;
            bool numbersRead = false;
            for (const xmlAttr* attribute = row->properties; attribute;
                 attribute = attribute->next) {
                std::string name = QualifiedName(attribute);
                if (!IsMesswertAttribut(name)) {
                    continue;
                }
                std::string text = AttributeText(attribute);
                if (IsBlank(text)) {
                    continue;
                }
                if (!numbersRead) {
                    month = DayOrMonth(row, "m");
                    day = DayOrMonth(row, "t");
                    mph = FindAttribute(row, "mph");
                    numbersRead = true;
                }
                values.push_back({std::move(name), std::move(text), mph, month, day});
            }
        }
    }
    return values;
}

// The least the serialiser writes for UTF-8 text in ISO-8859-1: one byte for a character of
// Latin-1, a character reference ("&#256;" and longer) for any other.
std::uintmax_t EncodedBytesAtLeast(std::string_view utf8) {
    std::uintmax_t bytes = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte == 0xC2 || byte == 0xC3) {
            ++bytes;
        } else if (byte >= 0xC4) {
            bytes += 6;
        }
    }
    return bytes;
}

class ValueWriter {
public:
    ValueWriter(const xmlNode* initDaten, std::string_view year, std::uintmax_t& bytesLeft)
        : quantities_(initDaten), year_(Escaped(year)), bytesLeft_(bytesLeft) {}

    // zp is given without the year. Once the elements would take more than the bytes left,
    // nothing more is written.
    void Write(const Value& value, std::string_view zp, std::string_view ze, std::string_view wa) {
        if (full_) {
            return;
        }
        const std::size_t start = out_.size();
        // The values come sorted by quantity: its code and unit are looked up once for each.
        if (value.name != lastName_) {
            lastName_ = value.name;
            lastQuantity_ = &quantities_.Find(value.name);
        }
        const auto& quantity = *lastQuantity_;
        out_.append("<mw zp=\"").append(zp).append(year_);
        out_.append("\" ze=\"").append(ze).append("\" wa=\"").append(wa);
        out_.append("\" mg=\"").append(quantity.code).append("\" e=\"").append(quantity.unit);
        out_.append("\" w=\"");
        AppendEscaped(out_, value.text);
        out_ += '"';
        if (value.mph) {
            out_.append(" mph=\"");
            AppendEscaped(out_, AttributeText(value.mph));
            out_ += '"';
        }
        out_.append("/>\n");
        const std::uintmax_t bytes = EncodedBytesAtLeast(std::string_view(out_).substr(start));
        full_ = bytes > bytesLeft_;
        if (full_) {
            out_ = std::string();
        } else {
            bytesLeft_ -= bytes;
        }
    }

    // Room for that many elements more, written without moving those before.
    void Reserve(std::size_t elements) { out_.reserve(out_.size() + elements * kBytesPerElement); }

    // Nothing when the elements did not fit.
    std::optional<std::string> Take() {
        return full_ ? std::nullopt : std::optional<std::string>(std::move(out_));
    }

private:
    QuantityTable quantities_;
    std::string year_;
    std::uintmax_t& bytesLeft_;
    bool full_ = false;
    std::string out_;
    std::string lastName_;
    const QuantityTable::Quantity* lastQuantity_ = nullptr;

    // About what an element of a daily value takes.
    static constexpr std::size_t kBytesPerElement = 112;
};

std::string DayAndMonth(const Value& value) {
    return TwoDigits(value.day) + '.' + TwoDigits(value.month) + '.';
}

// The values by quantity name, then by the numbers the key gives, each ascending; equal values
// keep their document order. Sorted as pointers: moving the values would copy their texts.
template <typename... Keys>
std::vector<const Value*> SortedByNameThen(const std::vector<Value>& values, Keys... keys) {
    std::vector<const Value*> sorted;
    sorted.reserve(values.size());
    for (const Value& value : values) {
        sorted.push_back(&value);
    }
    std::ranges::stable_sort(sorted, [&](const Value* left, const Value* right) {
        if (const int byName = left->name.compare(right->name); byName != 0) {
            return byName < 0;
        }
        for (const auto key : {keys...}) {
            if (const int byNumber = CompareNumbers(left->*key, right->*key); byNumber != 0) {
                return byNumber < 0;
            }
        }
        return false;
    });
    return sorted;
}

bool AddsUp(const std::string& name) {
    return name == "mg_Entn" || name == "mg_Abl";
}

} // namespace

std::optional<std::string> InterfaceValueElements(const xmlNode* station, std::string_view year,
                                                  const xmlNode* initDaten, bool mitTageswerten,
                                                  std::uintmax_t& bytesLeft) {
    ValueWriter writer(initDaten, year, bytesLeft);
    for (const Value& value : ValuesOf(station, "jahreswerte")) {
        writer.Write(value, "01.01.", "J", "SUM");
    }
    for (const Value& value : ValuesOf(station, "max_tageswerte")) {
        writer.Write(value, DayAndMonth(value), "J", "MAX");
    }
    const std::vector<Value> monthly = ValuesOf(station, "monatswerte");
    writer.Reserve(monthly.size());
    for (const Value* value : SortedByNameThen(monthly, &Value::month)) {
        // Withdrawal and discharge add up over the month, the others average.
        writer.Write(*value, "01." + TwoDigits(value->month) + '.', "M",
                     AddsUp(value->name) ? "SUM" : "MW");
    }
    if (mitTageswerten) {
        const std::vector<Value> daily = ValuesOf(station, "tageswerte");
        writer.Reserve(daily.size());
        for (const Value* value : SortedByNameThen(daily, &Value::month, &Value::day)) {
            writer.Write(*value, DayAndMonth(*value), "T", "EW");
        }
    }
    return writer.Take();
}

} // namespace tavir
