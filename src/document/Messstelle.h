#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace tavir {

class XmlDocument;

// The station element with this ID, or nullptr (also for id <= 0).
xmlNode* FindMessstelleById(const XmlDocument& data, int id);

// The station's object kind: the first four digits of its kennzahl, 0 when not 1000..9999.
int ObjektartOfMessstelle(const xmlNode* station);
int ObjektartById(const XmlDocument& data, int id);

// The observation year of the report the station belongs to; 0 without one of four digits.
int BeobachtungsjahrOfMessstelle(const xmlNode* station);

// Whether a text (a sheet's name, say) names the station: its name, or its kennzahl with or
// without the slashes; blanks at both ends do not count.
bool NamesMessstelle(const xmlNode* station, std::string_view text);

// Whether an attribute of a value row holds a measured value: its name begins with "mg_". The
// export's pre-check and the export (also its stylesheet) count values by this one rule.
bool IsMesswertAttribut(std::string_view name);

} // namespace tavir
