/*
 * Gives elements their integer ID attributes and tidies attributes in a whole document. New IDs
 * come from a counter held by the node's XmlDocument, and RenumberIds rewrites the IDs in document
 * order and then sets that counter, so later elements continue after them.
 */
#include "document/ElementIds.h"

#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <string>
#include <vector>

namespace tavir {
namespace {

// Visits every element below node in document order.
template <typename Visit> void ForEachElement(xmlNode* node, Visit&& visit) {
    // child->next and the children are read after the visit, so a visitor may change the element's
    // attributes but must not unlink or free the element.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            visit(child);
            ForEachElement(child, visit);
        }
    }
}

bool IsEmptyValue(const xmlAttr* attribute) {
    const xmlNode* value = attribute->children;
    // An attribute without child nodes or with a single text node of no content is empty; several
    // nodes, or one of another type, count as a value.
    return !value || (value->next == nullptr && value->type == XML_TEXT_NODE &&
                      (!value->content || value->content[0] == '\0'));
}

} // namespace

int NextId(const xmlNode* node) {
    XmlDocument* document = XmlDocument::Of(node);
    return document ? document->NextId() : 1;
}

xmlNode* AppendElementWithId(xmlNode* parent, std::string_view tag) {
    if (!parent) {
        return nullptr;
    }
    const int id = NextId(parent);
    // The counter has moved on by now, so a refused ID is not handed out again by the next call.
    if (FindChildById(parent, id)) {
        return nullptr;
    }
    xmlNode* element = AppendElement(parent, tag);
    SetAttr(element, "ID", std::to_string(id));
    return element;
}

xmlNode* EnsureContainer(xmlNode* station, std::string_view tag) {
    if (!station) {
        return nullptr;
    }
    xmlNode* container = FirstChildElement(station, tag);
    return container ? container : AppendElement(station, tag);
}

void RenumberIds(XmlDocument& document) {
    int id = 1;
    ForEachElement(document.node(), [&id](xmlNode* element) {
        const std::string number = std::to_string(id++);
        // A file saved by this program carries these numbers already; only others are written.
        if (GetAttrText(element, "ID") != number) {
            SetAttr(element, "ID", number);
        }
    });
    // id is one past the last number given: after three elements it is 4.
    document.SetNextId(id);
}

void RemoveEmptyAttributes(XmlDocument& document) {
    ForEachElement(document.node(), [](xmlNode* element) {
        // Collected first and removed afterwards, because xmlRemoveProp frees the attribute whose
        // next pointer the loop still needs.
        std::vector<xmlAttr*> empty;
        for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
            if (IsEmptyValue(attribute)) {
                empty.push_back(attribute);
            }
        }
        for (xmlAttr* attribute : empty) {
            xmlRemoveProp(attribute);
        }
    });
}

int ElementId(const xmlNode* element) {
    return LeadingInteger(GetAttrText(element, "ID"));
}

} // namespace tavir
