/*
 * Answers lookups in the code lists and measured quantities of the reference document. A list is a
 * child of the root found by its name, and a quantity is a row of the Messgroesse list whose own
 * children carry its object kinds, ranges and labels. Nothing is cached between calls. The nodes
 * handed out stay part of the reference document, so a caller must neither free them nor use them
 * once it is gone.
 */
#include "document/ReferenceData.h"

#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <algorithm>

namespace tavir {
namespace {

// A quantity applies to every object kind named by the Text of one of its children (the OA rows).
bool AppliesTo(const xmlNode* messgroesse, int objektart) {
    // The number is compared as text: 1 matches a Text of "1" but not "01". The element name of
    // the child plays no part.
    const std::string kind = std::to_string(objektart);
    const auto children = ChildElements(messgroesse);
    return std::any_of(children.begin(), children.end(),
                       [&](const xmlNode* child) { return GetAttrText(child, "Text") == kind; });
}

const xmlNode* FindRange(const xmlNode* messgroesse, std::string_view extraInfo) {
    for (const xmlNode* child : ChildElements(messgroesse)) {
        if (ElementName(child) != "WB") {
            continue;
        }
        // An absent ExtraInfo has to be told from an empty one here: the plain range is the WB row
        // without the attribute, so a row with ExtraInfo="" is found neither by an empty extraInfo
        // nor by a named one.
        const bool hasExtraInfo = xmlHasProp(child, reinterpret_cast<const xmlChar*>("ExtraInfo"));
        if (extraInfo.empty() ? !hasExtraInfo
                              : hasExtraInfo && GetAttrText(child, "ExtraInfo") == extraInfo) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

xmlNode* ReferenceList(const XmlDocument& reference, std::string_view listName) {
    return FirstChildElement(reference.Root(), listName);
}

std::vector<xmlNode*> ReferenceRows(const XmlDocument& reference, std::string_view listName) {
    return ChildElements(ReferenceList(reference, listName));
}

xmlNode* FindReferenceRow(const XmlDocument& reference, std::string_view listName,
                          std::string_view code) {
    return FindChildByAttr(ReferenceList(reference, listName), "Code", code);
}

std::vector<xmlNode*> MessgroessenOfObjektart(const XmlDocument& reference, int objektart) {
    std::vector<xmlNode*> result;
    for (xmlNode* messgroesse : ReferenceRows(reference, "Messgroesse")) {
        if (AppliesTo(messgroesse, objektart)) {
            result.push_back(messgroesse);
        }
    }
    return result;
}

xmlNode* FindMessgroesse(const XmlDocument& reference, std::string_view key) {
    return FindChildByAttr(ReferenceList(reference, "Messgroesse"), "Attr", key);
}

bool MessgroesseApplies(const XmlDocument& reference, std::string_view key, int objektart) {
    return AppliesTo(FindMessgroesse(reference, key), objektart);
}

std::string MonthName(const XmlDocument& reference, int month) {
    return GetAttrText(FindReferenceRow(reference, "Monat", std::to_string(month)), "Text");
}

xmlNode* EntnahmeMessgroesse(const XmlDocument& reference, int objektart) {
    // Should both quantities apply to the object kind, the one listed first in the reference data
    // wins.
    for (xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        const std::string key = GetAttrText(messgroesse, "Attr");
        if (key == "mg_Entn" || key == "mg_Abl") {
            return messgroesse;
        }
    }
    return nullptr;
}

std::string AnnualValueLabel(const xmlNode* messgroesse, std::string_view extraInfo) {
    for (const xmlNode* child : ChildElements(messgroesse)) {
        // Labels stand in EXT children, while the limits for the same extraInfo stand in WB
        // children, so one can exist without the other.
        if (ElementName(child) == "EXT" && GetAttrText(child, "ExtraInfo") == extraInfo) {
            return GetAttrText(child, "Text");
        }
    }
    return {};
}

MessgroesseLimits GetMessgroesseLimits(const XmlDocument& reference, std::string_view key,
                                       std::string_view extraInfo) {
    return LimitsOfMessgroesse(FindMessgroesse(reference, key), extraInfo);
}

MessgroesseLimits LimitsOfMessgroesse(const xmlNode* messgroesse, std::string_view extraInfo) {
    MessgroesseLimits limits;
    const xmlNode* range = FindRange(messgroesse, extraInfo);
    if (!range) {
        return limits;
    }
    const std::string minimum = GetAttrText(range, "Min");
    const std::string maximum = GetAttrText(range, "Max");
    limits.minimum = LeadingDecimal(minimum);
    limits.maximum = LeadingDecimal(maximum);
    limits.precision = LeadingInteger(GetAttrText(range, "Precision"));
    // The width comes from the texts, not the numbers, so sign, decimal point and trailing zeros
    // count: Min "0" and Max "9999.90" give 7.
    limits.width = static_cast<int>(std::max(minimum.size(), maximum.size()));
    return limits;
}

} // namespace tavir
