/*
 * Compares the mw values of an interface file with the quantities that the reference data has for
 * their station's object kind, and lists those whose code is not among them, in document order.
 * Neither document is changed.
 */
#include "exchange/UnplacedValues.h"

#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <algorithm>

namespace tavir {

std::vector<UnplacedValue> UnplacedInterfaceValues(const XmlDocument& interfaceFile,
                                                   const XmlDocument& reference) {
    std::vector<UnplacedValue> unplaced;
    long long position = 0;
    for (const xmlNode* station : ChildElements(interfaceFile.Root())) {
        if (ElementName(station) != "messstelle") {
            continue;
        }
        // Only messstelle elements are counted, so other children of the root do not shift the
        // positions.
        ++position;
        const std::string kennzahl = GetAttrText(station, "kennzahl");
        // The object kind is the number at the start of the kennzahl's first four characters; a
        // shorter kennzahl is used whole. One lookup serves all values of the station.
        const std::vector<xmlNode*> quantities =
            MessgroessenOfObjektart(reference, LeadingInteger(kennzahl.substr(0, 4)));
        for (const xmlNode* value : ChildElements(station)) {
            if (ElementName(value) != "mw") {
                continue;
            }
            const std::string code = GetAttrText(value, "mg");
            // When the object kind has no quantities, nothing matches and all the station's values
            // are listed.
            const bool known =
                std::any_of(quantities.begin(), quantities.end(), [&](const xmlNode* quantity) {
                    return GetAttrText(quantity, "Code") == code;
                });
            if (!known) {
                unplaced.push_back({position, kennzahl, code, GetAttrText(value, "zp")});
            }
        }
    }
    return unplaced;
}

} // namespace tavir
