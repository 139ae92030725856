#include "exchange/ReportFromInterfaceFile.h"

#include "document/XmlNodes.h"
#include "exchange/ExportFunctions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && !node->ns && xmlStrEqual(node->name, Utf8(name));
}

xmlNode* NewChild(xmlNode* parent, const char* name) {
    xmlNode* child = xmlNewChild(parent, nullptr, Utf8(name), nullptr);
    if (!child) {
        throw std::bad_alloc();
    }
    return child;
}

void SetAttribute(xmlNode* element, const std::string& name, const std::string& value) {
    if (!xmlSetProp(element, Utf8(name.c_str()), Utf8(value.c_str()))) {
        throw std::bad_alloc();
    }
}

// The namespace of a copied attribute as it is declared where the copy lands, declared on the
// copy's element when it is not.
xmlNs* NamespaceOnCopy(xmlNode* element, const xmlNs* ns) {
    if (!ns) {
        return nullptr;
    }
    if (xmlNs* declared = xmlSearchNsByHref(element->doc, element, ns->href)) {
        return declared;
    }
    return xmlNewNs(element, ns->href, ns->prefix);
}

// Copies the attributes of from onto to, in their order, but those skip names.
template <typename Skip> void CopyAttributes(const xmlNode* from, xmlNode* to, Skip skip) {
    for (const xmlAttr* attribute = from->properties; attribute; attribute = attribute->next) {
        if (skip(attribute)) {
            continue;
        }
        xmlChar* value = xmlNodeListGetString(from->doc, attribute->children, 1);
        const bool copied = xmlNewNsProp(to, NamespaceOnCopy(to, attribute->ns), attribute->name,
                                         value ? value : Utf8("")) != nullptr;
        xmlFree(value);
        if (!copied) {
            throw std::bad_alloc();
        }
    }
}

void CopyAttributes(const xmlNode* from, xmlNode* to) {
    CopyAttributes(from, to, [](const xmlAttr*) { return false; });
}

// The byte where the character of that index (from 0) begins in UTF-8 text; its size for an
// index beyond its end.
std::size_t CharacterStart(std::string_view text, std::size_t index) {
    std::size_t position = 0;
    for (; position < text.size(); ++position) {
        const bool lead = (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80;
        if (lead && index-- == 0) {
            return position;
        }
    }
    return position;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// substring(text, string-length(text) - 3): the last four characters, all of a shorter text.
std::string LastFourCharacters(const std::string& text) {
    const std::size_t count = CharacterCount(text);
    return count <= 4 ? text : text.substr(CharacterStart(text, count - 4));
}

// substring(text, 1, 4).
std::string FirstFourCharacters(const std::string& text) {
    return text.substr(0, CharacterStart(text, 4));
}

// XSLT's number order: a value that is no number comes before every number.
bool NumberBefore(double left, double right) {
    if (std::isnan(left) || std::isnan(right)) {
        return std::isnan(left) && !std::isnan(right);
    }
    return left < right;
}

// The mw elements of one month or day of a station, in document order, under the month and day
// of the first of them.
struct Group {
    double month = NAN;
    double day = NAN;
    std::vector<const xmlNode*> members;
};

// Groups the station's mw elements of that kind ("M" or "T") by their month (and day) as
// number() reads them from zp, sorted by those numbers.
std::vector<Group> GroupsOf(const xmlNode* station, std::string_view kind, bool withDay) {
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (const xmlNode* mw = station->children; mw; mw = mw->next) {
        if (!IsElement(mw, "mw") || GetAttrText(mw, "ze") != kind) {
            continue;
        }
        const std::string zp = GetAttrText(mw, "zp");
        const double month = MonthOfPointInTime(zp);
        const double day = withDay ? DayOfPointInTime(zp) : NAN;
        std::string key = XPathNumberText(month);
        if (withDay) {
            key += '|' + XPathNumberText(day);
        }
        const auto [found, added] = indexOf.try_emplace(std::move(key), groups.size());
        if (added) {
            groups.push_back({.month = month, .day = day, .members = {}});
        }
        groups[found->second].members.push_back(mw);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group& left, const Group& right) {
        if (NumberBefore(left.month, right.month) || NumberBefore(right.month, left.month)) {
            return NumberBefore(left.month, right.month);
        }
        return NumberBefore(left.day, right.day);
    });
    return groups;
}

class WayBack {
public:
    explicit WayBack(const xmlNode* initDaten) : initDaten_(initDaten) {}

    void Kopf(const xmlNode* from, xmlNode* root) {
        xmlNode* kopf = NewChild(root, "kopf");
        CopyAttributes(from, kopf, [](const xmlAttr* attribute) {
            return !attribute->ns && (xmlStrEqual(attribute->name, Utf8("beginn")) ||
                                      xmlStrEqual(attribute->name, Utf8("ende")));
        });
        SetAttribute(kopf, "beobachtungsjahr", LastFourCharacters(GetAttrText(from, "beginn")));
        for (const xmlNode* child = from->children; child; child = child->next) {
            if (IsElement(child, "messstelle")) {
                Station(child, kopf);
            }
        }
    }

private:
    void Station(const xmlNode* from, xmlNode* kopf) {
        xmlNode* station = NewChild(kopf, "messstelle");
        CopyAttributes(from, station);
        objektart_ = FirstFourCharacters(GetAttrText(from, "kennzahl"));
        xmlNode* messpunkte = nullptr;
        for (const xmlNode* child = from->children; child; child = child->next) {
            if (IsElement(child, "messpunkt")) {
                messpunkte = messpunkte ? messpunkte : NewChild(station, "messpunkte");
                CopyAttributes(child, NewChild(messpunkte, "mp"));
            }
        }
        for (const xmlNode* mw = from->children; mw; mw = mw->next) {
            if (IsElement(mw, "mw") && GetAttrText(mw, "ze") == "J") {
                AnnualValue(mw, station);
            }
        }
        Rows(GroupsOf(from, "M", false), station, "monatswerte", false);
        Rows(GroupsOf(from, "T", true), station, "tageswerte", true);
    }

    void AnnualValue(const xmlNode* mw, xmlNode* station) {
        const std::string wa = GetAttrText(mw, "wa");
        if (wa == "SUM") {
            Value(mw, NewChild(NewChild(station, "jahreswerte"), "mw"));
        } else if (wa == "MAX") {
            xmlNode* row = NewChild(NewChild(station, "max_tageswerte"), "mw");
            const std::string zp = GetAttrText(mw, "zp");
            SetAttribute(row, "m", XPathNumberText(MonthOfPointInTime(zp)));
            SetAttribute(row, "t", XPathNumberText(DayOfPointInTime(zp)));
            Value(mw, row);
        }
    }

    // A row for each group: its month (and day), the measuring point of its first value, then
    // the values.
    void Rows(const std::vector<Group>& groups, xmlNode* station, const char* container,
              bool withDay) {
        if (groups.empty()) {
            return;
        }
        xmlNode* list = NewChild(station, container);
        for (const Group& group : groups) {
            xmlNode* row = NewChild(list, "mw");
            SetAttribute(row, "m", XPathNumberText(group.month));
            if (withDay) {
                SetAttribute(row, "t", XPathNumberText(group.day));
            }
            const xmlNode* first = group.members.front();
            if (HasAttr(first, "mph")) {
                SetAttribute(row, "mph", GetAttrText(first, "mph"));
            }
            for (const xmlNode* mw : group.members) {
                Value(mw, row);
            }
        }
    }

    // The value of mw as the attribute of its quantity on the row.
    void Value(const xmlNode* mw, xmlNode* row) {
        if (!HasAttr(mw, "mg")) {
            return; // a value without a code stands for no quantity
        }
        const std::string& attr = Quantity(GetAttrText(mw, "mg"));
        if (!attr.empty()) {
            SetAttribute(row, attr, GetAttrText(mw, "w"));
        }
    }

    // The Attr of the first quantity of the reference data with the code that applies to the
    // station's object kind, looked up once for each code and kind.
    const std::string& Quantity(const std::string& code) {
        const auto [found, added] = quantities_.try_emplace({code, objektart_});
        if (added && initDaten_) {
            found->second = QuantityOfCode(code, objektart_, initDaten_);
        }
        return found->second;
    }

    const xmlNode* initDaten_;
    std::string objektart_;
    std::map<std::pair<std::string, std::string>, std::string> quantities_;
};

} // namespace

XmlDocPtr ReportFromInterfaceFile(const XmlDocument& interfaceFile, const xmlNode* initDaten) {
    XmlDocPtr report(xmlNewDoc(Utf8("1.0")));
    if (!report) {
        throw std::bad_alloc();
    }
    const xmlNode* kopf = interfaceFile.Root();
    if (!kopf || !IsElement(kopf, "kopf")) {
        return report;
    }
    xmlNode* root = xmlNewDocNode(report.get(), nullptr, Utf8("quantitative_messdaten"), nullptr);
    if (!root) {
        throw std::bad_alloc();
    }
    xmlDocSetRootElement(report.get(), root);
    WayBack(initDaten).Kopf(kopf, root);
    return report;
}

} // namespace tavir
