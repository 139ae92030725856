/*
 * Reports each non-empty measured value whose quantity does not belong to the station's object
 * kind. It collects the kind's own keys, then goes through the attributes of the mw rows in the
 * monthly, daily and annual containers and appends one hint per foreign value, so a row with two
 * of them yields two hints.
 */
#include "check/HinweisArten.h"

#include "check/Wertzelle.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

#include <set>
#include <string>

namespace tavir {
namespace {

// Where a value row of each container is shown: the lists, or the station with its annual fields.
Fundort Ort(const xmlNode* station, const xmlNode* mw, const std::string& container) {
    // The place names the day or month cell of the row, not the foreign key: the value lists take
    // their columns from the station's kind, so that quantity has none there. Annual values have
    // no such list, and the station itself is named.
    if (container == "monatswerte" || container == "tageswerte") {
        const bool taeglich = container == "tageswerte";
        return Wertzelle(station, mw, taeglich, taeglich ? "t" : "m");
    }
    return Stationszelle(station);
}

} // namespace

// The export writes every measured value of a row; reading the interface file back keeps only the
// quantities of the station's kind.
void HinweiseZuFremdenMessgroessen(const xmlNode* station, const XmlDocument& reference,
                                   int objektart, std::vector<Befund>& hinweise) {
    std::set<std::string, std::less<>> eigene;
    for (const xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        eigene.insert(GetAttrText(messgroesse, "Attr"));
    }
    for (const xmlNode* teil = station->children; teil; teil = teil->next) {
        // Text nodes and elements in a namespace are passed over, as are attributes in a namespace
        // further down.
        if (teil->type != XML_ELEMENT_NODE || teil->ns) {
            continue;
        }
        const std::string container = ElementName(teil);
        if (container != "monatswerte" && container != "tageswerte" && container != "jahreswerte" &&
            container != "max_tageswerte") {
            continue;
        }
        for (const xmlNode* mw = teil->children; mw; mw = mw->next) {
            if (mw->type != XML_ELEMENT_NODE || mw->ns || ElementName(mw) != "mw") {
                continue;
            }
            // The attributes are walked one by one because the foreign keys are not known
            // beforehand; asking for known names would find only the station's own.
            for (const xmlAttr* attribute = mw->properties; attribute;
                 attribute = attribute->next) {
                const std::string name = reinterpret_cast<const char*>(attribute->name);
                // IsMesswertAttribut comes first so that attributes which are no measured values
                // are not mistaken for foreign quantities.
                if (attribute->ns || !IsMesswertAttribut(name) || eigene.contains(name)) {
                    continue;
                }
                const std::string wert = ValueText(mw, name);
                // An empty attribute holds no value that could be lost.
                if (wert.empty()) {
                    continue;
                }
                const std::string text = GetAttrText(FindMessgroesse(reference, name), "Text");
                // Without a caption in the reference data the key itself is shown, so the message
                // still names the quantity.
                hinweise.push_back(
                    {FormatMessage(message::kMessgroesseFremd, {wert, text.empty() ? name : text,
                                                                static_cast<long long>(objektart)}),
                     Ort(station, mw, container)});
            }
        }
    }
}

} // namespace tavir
