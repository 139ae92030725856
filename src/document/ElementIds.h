#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace tavir {

class XmlDocument;

// The ID of an element as a list row carries it; 0 without one.
int ElementId(const xmlNode* element);

// The ID counter of the node's document: returns its value and moves it on.
int NextId(const xmlNode* node);

// Creates an element with a fresh ID as the last child of parent. Returns nullptr, and creates
// nothing, when parent is empty or already has a child with that ID.
xmlNode* AppendElementWithId(xmlNode* parent, std::string_view tag);

// The container child (messpunkte, monatswerte, ...) of a station, created at the end when
// missing; a container created here has no ID until the next renumbering.
xmlNode* EnsureContainer(xmlNode* station, std::string_view tag);

// Numbers every element from 1 in document order and sets its counter behind the last ID.
void RenumberIds(XmlDocument& document);

// Removes every attribute whose value is empty: an empty field and an absent attribute are one.
void RemoveEmptyAttributes(XmlDocument& document);

} // namespace tavir
