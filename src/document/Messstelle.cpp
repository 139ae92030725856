/*
 * Finds a station among the children of the "kopf" element and derives its object kind from the
 * "kennzahl" attribute.
 */
#include "document/Messstelle.h"

#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <string>

namespace tavir {

xmlNode* FindMessstelleById(const XmlDocument& data, int id) {
    if (id <= 0) {
        return nullptr;
    }
    const xmlNode* kopf = FirstChildElement(data.Root(), "kopf");
    const std::string wanted = std::to_string(id);
    for (xmlNode* station : ChildElements(kopf)) {
        // IDs are compared as text, so id 7 does not match an ID written "07".
        if (ElementName(station) == "messstelle" && GetAttrText(station, "ID") == wanted) {
            return station;
        }
    }
    return nullptr;
}

int ObjektartOfMessstelle(const xmlNode* station) {
    const std::string code = GetAttrText(station, "kennzahl");
    // Cutting at the slash comes first, so "12/3456" leaves "12" and yields 0 instead of borrowing
    // digits from behind the slash.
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

} // namespace tavir
