#include "document/ElementIds.h"

#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace tavir {
namespace {

// Visits every element below node in document order.
template <typename Visit> void ForEachElement(xmlNode* node, Visit&& visit) {
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            visit(child);
            ForEachElement(child, visit);
        }
    }
}

// Whether the element's ID reads exactly number, looked at in place: a report holds hundreds of
// thousands of elements.
bool HasId(const xmlNode* element, std::string_view number) {
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && xmlStrEqual(attribute->name, BAD_CAST "ID")) {
            const xmlNode* value = attribute->children;
            return value && !value->next && value->type == XML_TEXT_NODE && value->content &&
                   reinterpret_cast<const char*>(value->content) == number;
        }
    }
    return false;
}

bool IsEmptyValue(const xmlAttr* attribute) {
    const xmlNode* value = attribute->children;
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
        char digits[16];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), id++);
        const std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
        // A file saved by this program carries these numbers already; only others are written.
        if (!HasId(element, number)) {
            SetAttr(element, "ID", number);
        }
    });
    document.SetNextId(id);
}

void RemoveEmptyAttributes(XmlDocument& document) {
    ForEachElement(document.node(), [](xmlNode* element) {
        for (xmlAttr* attribute = element->properties; attribute;) {
            xmlAttr* next = attribute->next;
            if (IsEmptyValue(attribute)) {
                xmlRemoveProp(attribute);
            }
            attribute = next;
        }
    });
}

int ElementId(const xmlNode* element) {
    return LeadingInteger(GetAttrText(element, "ID"));
}

} // namespace tavir
