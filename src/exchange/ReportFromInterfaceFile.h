#pragma once

#include "document/XmlDocument.h"

#include <libxml/tree.h>

namespace tavir {

// The report form of an interface file: the header with beobachtungsjahr from beginn, each
// station with its measuring points, its annual values, and its monthly and daily values back on
// the rows of their month or day (sorted by them, a row with a part that is no number first),
// each as the attribute of the quantity its code stands for at the station's object kind in the
// reference data initDaten (a code that stands for none adds nothing). No IDs, no AppInfo; an
// empty document when the root is no kopf. Built straight from the tree in one pass over each
// station: a stylesheet took many times the parse of the file for it. Throws std::bad_alloc when
// memory runs out.
XmlDocPtr ReportFromInterfaceFile(const XmlDocument& interfaceFile, const xmlNode* initDaten);

} // namespace tavir
