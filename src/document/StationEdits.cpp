/*
 * Adjusts stations of a report: one function reads the object kind from a typed code, one strips a
 * station of what the reference data does not list for its kind, and one duplicates a station
 * under new IDs.
 */
#include "document/StationEdits.h"

#include "document/ElementIds.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"

#include <set>
#include <string>

namespace tavir {

// Without a "/" the whole code counts. "12/345" gives 12, while "12345/6" is cut to "1234" and
// gives 1234.
int ObjektartOfTypedCode(std::string_view code) {
    const std::string_view head = code.substr(0, code.find('/')).substr(0, 4);
    return LeadingInteger(head);
}

bool UsesMesspunkte(const XmlDocument& reference, int objektart) {
    return MessgroesseApplies(reference, "mph", objektart);
}

void AdaptToObjektart(xmlNode* station, const XmlDocument& reference, int objektart) {
    if (!UsesMesspunkte(reference, objektart)) {
        RemoveElement(FirstChildElement(station, "messpunkte"));
    }
    const std::vector<xmlNode*> rows = SelectNodes(station, "./*/mw");
    if (rows.empty()) {
        return;
    }
    std::set<std::string> applicable;
    for (const xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        applicable.insert(GetAttrText(messgroesse, "Attr"));
    }
    // Goes through the quantities the reference data knows, not the row's own attributes, so an
    // attribute that is no quantity stays on the row.
    for (const xmlNode* messgroesse : ReferenceRows(reference, "Messgroesse")) {
        const std::string key = GetAttrText(messgroesse, "Attr");
        if (!applicable.contains(key)) {
            for (xmlNode* row : rows) {
                RemoveAttr(row, key);
            }
        }
    }
}

xmlNode* CopyMessstelle(xmlNode* station) {
    xmlNode* copy = AppendCopy(station->parent, station);
    SetAttr(copy, "ID", std::to_string(NextId(copy)));
    for (xmlNode* element : SelectNodes(copy, ".//*")) {
        SetAttr(element, "ID", std::to_string(NextId(copy)));
    }
    return copy;
}

} // namespace tavir
