/*
 * Finds an element's attributes for the report code and reads a node's string value through
 * libxml2. Both lookups walk the element's linked attribute list in order and return the first
 * match as a node, still part of the document's tree, which NodeText can turn into a string.
 */
#include "reports/NodeAttributes.h"

#include <libxml/xpath.h>

namespace tavir {
namespace {

std::string_view Text(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// xmlAttr begins with the same fields as xmlNode, and its type field tells libxml2 which of the
// two it has been given.
const xmlNode* AsNode(const xmlAttr* attribute) {
    return reinterpret_cast<const xmlNode*>(attribute);
}

bool HasQualifiedName(const xmlAttr* attribute, std::string_view qualified) {
    const std::string_view local = Text(attribute->name);
    if (!attribute->ns || !attribute->ns->prefix) {
        return local == qualified;
    }
    // "xml:id" matches prefix "xml" and local name "id": 6 = 3 + 1 + 2. Comparing the lengths
    // first keeps the index of the colon in range.
    const std::string_view prefix = Text(attribute->ns->prefix);
    return qualified.size() == prefix.size() + 1 + local.size() && qualified.starts_with(prefix) &&
           qualified[prefix.size()] == ':' && qualified.ends_with(local);
}

} // namespace

const xmlNode* UnqualifiedAttribute(const xmlNode* element, std::string_view name) {
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && Text(attribute->name) == name) {
            return AsNode(attribute);
        }
    }
    return nullptr;
}

const xmlNode* AttributeByName(const xmlNode* element, std::string_view qualified) {
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (HasQualifiedName(attribute, qualified)) {
            return AsNode(attribute);
        }
    }
    return nullptr;
}

std::string NodeText(const xmlNode* node) {
    if (!node) {
        return {};
    }
    // libxml2 allocates this string for the caller, so it is copied before being released with
    // xmlFree.
    xmlChar* raw = xmlXPathCastNodeToString(const_cast<xmlNode*>(node));
    std::string text(Text(raw));
    xmlFree(raw);
    return text;
}

} // namespace tavir
