/*
 * Ties each list to its container element, collects the rows of a station and decides whether a
 * row still holds data. One table serves the lookup in both directions, and the test for place
 * attributes uses it as well, so a list added there changes all of them together.
 */
#include "document/ReportRows.h"

#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

struct ListContainer {
    Liste liste;
    const char* container;
    const char* row;
};

constexpr ListContainer kContainers[] = {
    {Liste::Messpunkte, "messpunkte", "mp"},
    {Liste::Monatswerte, "monatswerte", "mw"},
    {Liste::Tageswerte, "tageswerte", "mw"},
};

// The month of a monthly or daily value row is its place in its list, not a value.
bool IsPlaceAttribute(const xmlNode* element, const xmlAttr* attribute) {
    const std::string_view name = reinterpret_cast<const char*>(attribute->name);
    if (name == "ID") {
        return true;
    }
    // The parent's name decides: m is a place under monatswerte and tageswerte, but under
    // jahreswerte, which the table does not list, it counts as a value.
    const Liste liste =
        element->parent ? ListeOfContainer(ElementName(element->parent)) : Liste::Keine;
    return name == "m" && (liste == Liste::Monatswerte || liste == Liste::Tageswerte);
}

bool HasValue(const xmlAttr* attribute) {
    // libxml2 keeps an attribute's value as a list of child nodes. No child or a single empty text
    // means no value; several nodes count as one without a look at their content.
    const xmlNode* text = attribute->children;
    return text && (text->next || (text->content && text->content[0] != '\0'));
}

} // namespace

xmlNode* Kopf(const XmlDocument& data) {
    return FirstChildElement(data.Root(), "kopf");
}

const char* ContainerOf(Liste liste) {
    for (const ListContainer& entry : kContainers) {
        if (entry.liste == liste) {
            return entry.container;
        }
    }
    return nullptr;
}

Liste ListeOfContainer(std::string_view container) {
    for (const ListContainer& entry : kContainers) {
        if (entry.container == container) {
            return entry.liste;
        }
    }
    return Liste::Keine;
}

std::vector<xmlNode*> StationRows(const xmlNode* station, std::string_view container) {
    // Any name but "messpunkte" reads mw rows, which is how containers outside the table work
    // here.
    const std::string_view row = container == "messpunkte" ? "mp" : "mw";
    std::vector<xmlNode*> rows;
    for (const xmlNode* values : ChildElements(station, container)) {
        for (xmlNode* element : ChildElements(values, row)) {
            rows.push_back(element);
        }
    }
    return rows;
}

std::vector<xmlNode*> StationRows(const xmlNode* station, Liste liste) {
    const char* container = ContainerOf(liste);
    return container ? StationRows(station, container) : std::vector<xmlNode*>();
}

bool HoldsData(const xmlNode* row) {
    if (!row) {
        return false;
    }
    for (const xmlAttr* attribute = row->properties; attribute; attribute = attribute->next) {
        if (HasValue(attribute) && !IsPlaceAttribute(row, attribute)) {
            return true;
        }
    }
    for (const xmlNode* child = row->children; child; child = child->next) {
        // Child elements are searched in depth by the same rule. Of the other nodes only blank
        // text is passed over; a comment counts as data and keeps the row.
        if (child->type == XML_ELEMENT_NODE ? HoldsData(child) : !xmlIsBlankNode(child)) {
            return true;
        }
    }
    return false;
}

} // namespace tavir
