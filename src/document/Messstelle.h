#pragma once

#include <libxml/tree.h>

namespace tavir {

class XmlDocument;

// The station element with this ID, or nullptr (also for id <= 0).
xmlNode* FindMessstelleById(const XmlDocument& data, int id);

// The station's object kind: the first four digits of its kennzahl, 0 when not 1000..9999.
int ObjektartOfMessstelle(const xmlNode* station);
int ObjektartById(const XmlDocument& data, int id);

} // namespace tavir
