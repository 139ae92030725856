/*
 * Numbers the elements of a document through their ID attribute and tells elements and attributes
 * with content from empty ones. New elements draw their ID from one process-wide counter, while
 * renumbering counts on its own and then sets that counter behind the last number it gave. An
 * element appended after a renumbering therefore continues the sequence of that document. Both
 * whole-document operations use the same recursive walk, and both content checks share one idea of
 * an empty value.
 */
#include "document/ElementIds.h"

#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <atomic>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Atomic because the batch check numbers many documents at once, one per thread.
std::atomic<int> idCounter = 1;

// Visits every element below node in document order.
template <typename Visit> void ForEachElement(xmlNode* node, Visit&& visit) {
    // The next pointer is read after the visit, so a visitor may change the attributes of child
    // but must not unlink or free it. The node passed in is not visited itself, and null visits
    // nothing.
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            visit(child);
            ForEachElement(child, visit);
        }
    }
}

// libxml2 keeps an attribute's value as a list of child nodes, so no child at all and a single
// empty text node both mean empty. Several nodes, or an entity reference, count as a value.
bool IsEmptyValue(const xmlAttr* attribute) {
    const xmlNode* value = attribute->children;
    return !value || (value->next == nullptr && value->type == XML_TEXT_NODE &&
                      (!value->content || value->content[0] == '\0'));
}

} // namespace

int NextId() {
    // The postfix increment of an atomic is one indivisible step, so two threads calling at once
    // get different numbers.
    return idCounter++;
}

void ResetNextId() {
    idCounter = 1;
}

xmlNode* AppendElementWithId(xmlNode* parent, std::string_view tag) {
    const int id = NextId();
    // The number is used up even when nothing is created. With the counter at 5 and a child that
    // has ID 5, this call returns nullptr and the next one tries 6.
    if (!parent || FindChildById(parent, id)) {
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
    // Counted here, so that a document numbered while another thread numbers its own still
    // runs from 1 without gaps.
    int id = 1;
    ForEachElement(document.node(), [&id](xmlNode* element) {
        // The count moves on for each element, also for those whose ID already matches and is not
        // written.
        const std::string number = std::to_string(id++);
        // A file saved by this program carries these numbers already; only others are written.
        if (GetAttrText(element, "ID") != number) {
            SetAttr(element, "ID", number);
        }
    });
    // Three elements get 1, 2 and 3 and leave the counter at 4; a document without elements leaves
    // it at 1.
    idCounter = id;
}

bool HoldsOnlyId(const xmlNode* element) {
    if (!element) {
        return true;
    }
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!IsEmptyValue(attribute) && xmlStrcmp(attribute->name, BAD_CAST "ID") != 0) {
            return false;
        }
    }
    for (const xmlNode* child = element->children; child; child = child->next) {
        // libxml2 calls only text and CDATA nodes blank, so a child element or a comment counts as
        // content.
        if (!xmlIsBlankNode(child)) {
            return false;
        }
    }
    return true;
}

void RemoveEmptyAttributes(XmlDocument& document) {
    ForEachElement(document.node(), [](xmlNode* element) {
        // Collected first, since xmlRemoveProp frees the attribute and the loop would then read
        // next from freed memory.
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
