#pragma once

#include <libxml/tree.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavir {

class XmlDocument;

// A value bound to an XPath variable: the query names it as $name, so the value is compared as
// text and never becomes part of the expression.
struct XPathVariable {
    const char* name;
    std::string_view value;
};

// XPath 1.0 selection relative to a node (or to the whole document with XmlDocument::node()).
// A malformed expression throws XmlError.
std::vector<xmlNode*> SelectNodes(xmlNode* context, const char* xpath,
                                  std::initializer_list<XPathVariable> variables = {});
// The first match in document order, or nullptr.
xmlNode* SelectSingleNode(xmlNode* context, const char* xpath,
                          std::initializer_list<XPathVariable> variables = {});

std::string ElementName(const xmlNode* node);
std::vector<xmlNode*> ChildElements(const xmlNode* parent);
// The child elements of that name outside any namespace, in order: what the check reads.
std::vector<xmlNode*> ChildElements(const xmlNode* parent, std::string_view name);
// The first child element of that name outside any namespace (the report uses none).
xmlNode* FirstChildElement(const xmlNode* parent, std::string_view name);

// The attribute's value; empty text for an empty handle or an absent attribute.
std::string GetAttrText(const xmlNode* element, std::string_view name);
// Whether the element has the attribute outside any namespace, empty or not.
bool HasAttr(const xmlNode* element, std::string_view name);
// Edit operations: the one write point of a document. Every change goes through them, so text
// that XML cannot hold is cleaned here, and here is where a change journal can listen. Each
// change counts in its document's edit count (XmlDocument::EditCount); setting an attribute to
// the value it has (an absent attribute counts as empty) is no change.

// Characters that XML cannot hold are dropped on the way.
void SetAttr(xmlNode* element, std::string_view name, std::string_view value);
void RemoveAttr(xmlNode* element, std::string_view name);

// Creates an element and appends it as the last child of parent.
xmlNode* AppendElement(xmlNode* parent, std::string_view name);
xmlNode* AppendElement(XmlDocument& document, std::string_view name);
// Appends a deep copy of source (attributes and all descendants) as the last child of parent.
xmlNode* AppendCopy(xmlNode* parent, const xmlNode* source);
// Moves element directly before sibling (same document); nothing for an empty handle.
void MoveElementBefore(xmlNode* element, xmlNode* sibling);
// Removes the element with everything it contains; its handle is invalid afterwards.
void RemoveElement(xmlNode* element);

xmlNode* FindChildById(const xmlNode* parent, int id);
xmlNode* FindChildByAttr(const xmlNode* parent, std::string_view name, std::string_view value);

} // namespace tavir
