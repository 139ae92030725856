/*
 * Reads and edits libxml2 element trees through free functions that work on raw node pointers. The
 * reading half runs XPath queries, lists child elements and fetches attribute values, and gives
 * empty results for a null node. Each edit follows one order: note the old state, change the tree,
 * record the step in the undo journal if the node has one, then count and announce the change to
 * the owning document. Insertions, moves and removals share one journal form, a relink from one
 * position to another, where an empty position means outside the tree.
 */
#include "document/XmlNodes.h"

#include "document/UndoJournal.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlText.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <optional>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Compared without measuring the name first: the check reads every value by its name.
bool SameName(const xmlChar* stored, std::string_view name) {
    // For the name "ID", a stored "I" fails at index 1, where its terminating zero differs from
    // 'D', so nothing past its end is read.
    std::size_t i = 0;
    for (; i < name.size(); ++i) {
        if (stored[i] != static_cast<unsigned char>(name[i])) {
            return false; // also where the stored name ends first
        }
    }
    // A stored "IDs" passes the loop for "ID" and is turned down here, because its third character
    // is not the end.
    return stored[i] == 0;
}

// Building a std::string from a null pointer is undefined, so null becomes empty text.
std::string Text(const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// An attribute as a journal needs it to undo a change: its value (nullopt when absent) and the
// name of the attribute after it.
struct AttributeBefore {
    std::optional<std::string> value;
    std::string next;
};

// Has to run before the edit, because libxml2 frees the old value when it sets or removes an
// attribute.
AttributeBefore Before(const xmlNode* element, const std::string& name) {
    // Presence is asked separately from the value, so that a="" is kept as an empty string and an
    // absent attribute as nullopt.
    const xmlAttr* attribute = xmlHasProp(element, Utf8(name.c_str()));
    if (!attribute) {
        return {};
    }
    XmlCharPtr value(xmlGetNoNsProp(element, Utf8(name.c_str())));
    return {Text(value.get()), attribute->next ? Text(attribute->next->name) : std::string()};
}

// A null next sibling means last child. Unlinking clears both pointers, so read this while the
// element is linked.
UndoJournal::Position PositionOf(xmlNode* element) {
    return {element->parent, element->next};
}

// The empty origin marks the element as new to the tree. Call it after linking, since the target
// position is read from the element itself.
void RecordInsertion(xmlNode* element) {
    if (UndoJournal* journal = UndoJournal::For(element)) {
        journal->RecordRelink(element, {}, PositionOf(element));
    }
}

// Counts the change in its document's edits and tells the document's listeners.
void Changed(const xmlNode* node, DocumentChange change) {
    if (XmlDocument* document = XmlDocument::Of(node)) {
        // Counted first, so a listener that asks for the edit count already sees this change.
        document->CountEdit();
        document->Announce(change);
    }
}

void AttributeChanged(xmlNode* element, const std::string& name) {
    Changed(element, {DocumentChange::Kind::Attribute, element, element->parent, name});
}

// The parent is passed in because a removed element is already unlinked and no longer points to
// one.
void ElementChanged(xmlNode* element, DocumentChange::Kind kind, const xmlNode* parent) {
    Changed(parent, {kind, element, parent, {}});
}

struct XPathContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

std::vector<xmlNode*> Evaluate(xmlNode* context, const char* xpath,
                               std::initializer_list<XPathVariable> variables) {
    if (!context) {
        return {};
    }
    std::unique_ptr<xmlXPathContext, XPathContextFree> xpathContext(
        xmlXPathNewContext(context->doc));
    if (!xpathContext) {
        ThrowLastXmlError("Die XPath-Abfrage konnte nicht vorbereitet werden.");
    }
    // Relative paths start at this node; a new context has none set.
    xpathContext->node = context;
    for (const auto& variable : variables) {
        // A string_view need not end in a zero, which libxml2 expects, hence the copy. The string
        // object made from it belongs to the context once registered and is freed with it.
        const std::string value(variable.value);
        xmlXPathRegisterVariable(xpathContext.get(), Utf8(variable.name),
                                 xmlXPathNewString(Utf8(value.c_str())));
    }
    // Clears older errors, so that a failure below reports this expression's own.
    xmlResetLastError();
    std::unique_ptr<xmlXPathObject, XPathObjectFree> result(
        xmlXPathEvalExpression(Utf8(xpath), xpathContext.get()));
    if (!result) {
        ThrowLastXmlError("Die XPath-Abfrage ist ungültig.");
    }
    std::vector<xmlNode*> nodes;
    // An expression that yields a number, text or boolean, such as count(x), gives an empty list
    // and not an error.
    if (result->type == XPATH_NODESET && result->nodesetval) {
        const xmlNodeSet* set = result->nodesetval;
        // Copies the pointers out, since the set's array is freed with the result.
        nodes.assign(set->nodeTab, set->nodeTab + set->nodeNr);
    }
    return nodes;
}

} // namespace

std::vector<xmlNode*> SelectNodes(xmlNode* context, const char* xpath,
                                  std::initializer_list<XPathVariable> variables) {
    return Evaluate(context, xpath, variables);
}

xmlNode* SelectSingleNode(xmlNode* context, const char* xpath,
                          std::initializer_list<XPathVariable> variables) {
    const auto nodes = Evaluate(context, xpath, variables);
    return nodes.empty() ? nullptr : nodes.front();
}

std::string ElementName(const xmlNode* node) {
    return node ? Text(node->name) : std::string();
}

// Direct children only. The list is a snapshot, so a caller may remove or move elements while
// looping over it.
std::vector<xmlNode*> ChildElements(const xmlNode* parent) {
    std::vector<xmlNode*> children;
    if (parent) {
        for (xmlNode* child = parent->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE) {
                children.push_back(child);
            }
        }
    }
    return children;
}

std::vector<xmlNode*> ChildElements(const xmlNode* parent, std::string_view name) {
    std::vector<xmlNode*> children;
    for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
        // A default xmlns declaration in force also gives a child a namespace and so excludes it.
        if (child->type == XML_ELEMENT_NODE && !child->ns && ElementName(child) == name) {
            children.push_back(child);
        }
    }
    return children;
}

xmlNode* FirstChildElement(const xmlNode* parent, std::string_view name) {
    for (xmlNode* child : ChildElements(parent)) {
        if (!child->ns && ElementName(child) == name) {
            return child;
        }
    }
    return nullptr;
}

std::string GetAttrText(const xmlNode* element, std::string_view name) {
    // Other node types have no attribute list at this place in their structure, so the type is
    // checked before properties is read.
    if (!element || element->type != XML_ELEMENT_NODE) {
        return {};
    }
    // Read in place: every value the check and the lists read would otherwise be copied twice.
    // Only attributes of the element itself count, never a default of a declaration.
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (attribute->ns || !SameName(attribute->name, name)) {
            continue;
        }
        const xmlNode* value = attribute->children;
        if (!value) {
            return {};
        }
        // The usual case: the whole value sits in one text node.
        if (value->type == XML_TEXT_NODE && !value->next) {
            return Text(value->content);
        }
        // A value with entity references is split over several nodes; the 1 asks for them to be
        // replaced by their text. The result is a new allocation, which XmlCharPtr frees.
        XmlCharPtr joined(xmlNodeListGetString(element->doc, value, 1));
        return Text(joined.get());
    }
    return {};
}

bool HasAttr(const xmlNode* element, std::string_view name) {
    if (!element || element->type != XML_ELEMENT_NODE) {
        return false;
    }
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && SameName(attribute->name, name)) {
            return true;
        }
    }
    return false;
}

void SetAttr(xmlNode* element, std::string_view name, std::string_view value) {
    if (!element) {
        return;
    }
    // Cleaned before the comparison, so that it is matched against what would be stored: if
    // "a\x01b" is stored as "ab", setting it again is no change.
    const std::string text = XmlSafeText(value);
    if (GetAttrText(element, name) == text) {
        return;
    }
    const std::string attribute(name);
    UndoJournal* journal = UndoJournal::For(element);
    AttributeBefore before = journal ? Before(element, attribute) : AttributeBefore();
    // A failure throws before the journal and the listeners hear of the edit.
    if (!xmlSetProp(element, Utf8(attribute.c_str()), Utf8(text.c_str()))) {
        ThrowLastXmlError("Das Attribut konnte nicht gesetzt werden.");
    }
    if (journal) {
        journal->RecordAttribute(element, attribute.c_str(), std::move(before.value), text,
                                 std::move(before.next));
    }
    AttributeChanged(element, attribute);
}

void RemoveAttr(xmlNode* element, std::string_view name) {
    if (!element || GetAttrText(element, name).empty()) {
        return;
    }
    const std::string attribute(name);
    UndoJournal* journal = UndoJournal::For(element);
    AttributeBefore before = journal ? Before(element, attribute) : AttributeBefore();
    xmlUnsetProp(element, Utf8(attribute.c_str()));
    if (journal) {
        // The nullopt says the attribute is gone afterwards. The next name matters here: with a, b
        // and c, removing b notes "c", whereas simply setting b again would put it last.
        journal->RecordAttribute(element, attribute.c_str(), std::move(before.value), std::nullopt,
                                 std::move(before.next));
    }
    AttributeChanged(element, attribute);
}

// The parent must not be null, as its document is read at once.
xmlNode* AppendElement(xmlNode* parent, std::string_view name) {
    const std::string tag(name);
    xmlNode* element = xmlNewDocNode(parent->doc, nullptr, Utf8(tag.c_str()), nullptr);
    if (!element || !xmlAddChild(parent, element)) {
        // Covers both failures: xmlFreeNode ignores null, and an element that could not be linked
        // still belongs to this function.
        xmlFreeNode(element);
        ThrowLastXmlError("Das Element konnte nicht angelegt werden.");
    }
    RecordInsertion(element);
    ElementChanged(element, DocumentChange::Kind::Inserted, parent);
    return element;
}

xmlNode* AppendElement(XmlDocument& document, std::string_view name) {
    return AppendElement(document.node(), name);
}

xmlNode* AppendCopy(xmlNode* parent, const xmlNode* source) {
    // The copy is made for the parent's document, so source may come from another one. The 1 makes
    // it recursive, and source is only read despite the cast.
    xmlNode* copy = xmlDocCopyNode(const_cast<xmlNode*>(source), parent->doc, 1);
    if (!copy || !xmlAddChild(parent, copy)) {
        xmlFreeNode(copy);
        ThrowLastXmlError("Das Element konnte nicht kopiert werden.");
    }
    RecordInsertion(copy);
    ElementChanged(copy, DocumentChange::Kind::Inserted, parent);
    return copy;
}

void MoveElementBefore(xmlNode* element, xmlNode* sibling) {
    if (!element || !sibling || element == sibling) {
        return;
    }
    // Taken before unlinking, which clears it. With children A, B, C, moving C before A goes from
    // "next is null" to "next is A".
    const UndoJournal::Position from = PositionOf(element);
    xmlUnlinkNode(element);
    if (!xmlAddPrevSibling(sibling, element)) {
        ThrowLastXmlError("Das Element konnte nicht verschoben werden.");
    }
    if (UndoJournal* journal = UndoJournal::For(element)) {
        journal->RecordRelink(element, from, PositionOf(element));
    }
    ElementChanged(element, DocumentChange::Kind::Moved, element->parent);
}

void RemoveElement(xmlNode* element) {
    if (!element) {
        return;
    }
    const UndoJournal::Position from = PositionOf(element);
    // Decides who owns the element after unlinking: the journal if there is one, otherwise this
    // function, which frees it.
    UndoJournal* journal = UndoJournal::For(element);
    xmlUnlinkNode(element);
    // Told while the element still lives, so that a listener can see what went.
    ElementChanged(element, DocumentChange::Kind::Removed, from.parent);
    if (journal) {
        // The journal keeps it, for an undo to put back.
        journal->RecordRelink(element, from, {});
    } else {
        xmlFreeNode(element);
    }
}

xmlNode* FindChildById(const xmlNode* parent, int id) {
    // Compared as decimal text, so 7 does not find an ID written "07".
    return FindChildByAttr(parent, "ID", std::to_string(id));
}

xmlNode* FindChildByAttr(const xmlNode* parent, std::string_view name, std::string_view value) {
    for (xmlNode* child : ChildElements(parent)) {
        // Without the presence check, an empty value would also match children that lack the
        // attribute, since both read as empty text.
        if (xmlHasProp(child, Utf8(std::string(name).c_str())) &&
            GetAttrText(child, name) == value) {
            return child;
        }
    }
    return nullptr;
}

} // namespace tavir
