/*
 * Finds station elements in the report's XML tree and derives facts from their attributes. The
 * lookup by ID goes down from the kopf element to its children, while the year lookup climbs from
 * a station through its parents to kopf. Nothing here changes the tree.
 */
#include "document/Messstelle.h"

#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <algorithm>
#include <string>

namespace tavir {
namespace {

// Strips spaces only, not tabs or line breaks. The result is a view into the argument, so the
// string behind it must outlive it.
std::string_view Trimmed(std::string_view value) {
    const auto first = value.find_first_not_of(' ');
    return first == std::string_view::npos
               ? std::string_view()
               : value.substr(first, value.find_last_not_of(' ') - first + 1);
}

} // namespace

xmlNode* FindMessstelleById(const XmlDocument& data, int id) {
    if (id <= 0) {
        return nullptr;
    }
    const xmlNode* kopf = Kopf(data);
    // IDs are compared as text, so id 7 does not match an attribute "07".
    const std::string wanted = std::to_string(id);
    for (xmlNode* station : ChildElements(kopf)) {
        if (ElementName(station) == "messstelle" && GetAttrText(station, "ID") == wanted) {
            return station;
        }
    }
    return nullptr;
}

int ObjektartOfMessstelle(const xmlNode* station) {
    const std::string code = GetAttrText(station, "kennzahl");
    // Cutting at the slash comes first: "1234/5" gives 1234, while "12/345" gives 12 and so 0.
    const std::string head = code.substr(0, code.find('/')).substr(0, 4);
    const int kind = LeadingInteger(head);
    return kind >= 1000 && kind <= 9999 ? kind : 0;
}

int ObjektartById(const XmlDocument& data, int id) {
    return ObjektartOfMessstelle(FindMessstelleById(data, id));
}

bool IsMesswertAttribut(std::string_view name) {
    return name.starts_with("mg_");
}

int BeobachtungsjahrOfMessstelle(const xmlNode* station) {
    for (const xmlNode* node = station; node; node = node->parent) {
        if (node->type == XML_ELEMENT_NODE && ElementName(node) == "kopf") {
            const std::string text = GetAttrText(node, "beobachtungsjahr");
            const std::string_view year = Trimmed(text);
            const bool fourDigits = year.size() == 4 && std::ranges::all_of(year, [](char c) {
                                        return c >= '0' && c <= '9';
                                    });
            // The nearest kopf decides: without a four-digit year there the search ends with 0 and
            // climbs no further.
            return fourDigits ? LeadingInteger(year) : 0;
        }
    }
    return 0;
}

bool NamesMessstelle(const xmlNode* station, std::string_view text) {
    text = Trimmed(text);
    if (!station || text.empty()) {
        return false;
    }
    std::string withoutSlashes(text);
    std::erase(withoutSlashes, '/');
    const std::string name = GetAttrText(station, "name");
    return Trimmed(name) == text || GetAttrText(station, "kennzahl") == withoutSlashes;
}

} // namespace tavir
