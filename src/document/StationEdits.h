#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace tavir {

class XmlDocument;

// The object kind of a station code as typed, for telling whether an edit changes it: the first
// four characters before the first "/", read as leading digits (0 without any). No range applies,
// unlike ObjektartOfMessstelle.
int ObjektartOfTypedCode(std::string_view code);

// Whether stations of this object kind record measuring points (the quantity mph applies).
bool UsesMesspunkte(const XmlDocument& reference, int objektart);

// Fits a station to a new object kind: its measuring points go when the kind uses none, and every
// value row (monthly, daily and annual) loses the quantities that do not apply to the kind.
void AdaptToObjektart(xmlNode* station, const XmlDocument& reference, int objektart);

// Appends a deep copy of the station to the same parent; the copy and every element below it get
// fresh IDs, in document order. Returns the copy.
xmlNode* CopyMessstelle(xmlNode* station);

} // namespace tavir
