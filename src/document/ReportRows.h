#pragma once

#include "document/Liste.h"

#include <libxml/tree.h>

#include <string_view>
#include <vector>

namespace tavir {

class XmlDocument;

// The report's header element, which holds the stations; nullptr without one.
xmlNode* Kopf(const XmlDocument& data);

// The container under a station that holds the rows of a list ("messpunkte", "monatswerte",
// "tageswerte"); nullptr for the station list and for none.
const char* ContainerOf(Liste liste);
// The list whose rows a container of that name holds; Keine for any other element.
Liste ListeOfContainer(std::string_view container);

// The rows of a list under a station (mp or mw) from every container of its name, in document
// order: what the lists show, the check reads and an import replaces. Elements in a namespace of
// their own are no part of the report.
std::vector<xmlNode*> StationRows(const xmlNode* station, Liste liste);
// The same for a container name (also "jahreswerte" and "max_tageswerte").
std::vector<xmlNode*> StationRows(const xmlNode* station, std::string_view container);

// Whether the element of a row holds anything the user or another program put there: an
// attribute with a value besides its ID (and besides the month of a monthly or daily value
// row, which its list gives it), text, or a child element that holds something. A row that
// holds nothing may go when the user empties it; an absent element holds nothing.
bool HoldsData(const xmlNode* row);

} // namespace tavir
