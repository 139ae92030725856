#pragma once

#include "check/Befund.h"
#include "document/ElementIds.h"

#include <libxml/tree.h>

#include <string>

namespace tavir {

// The station's cell in the station list; with an annual field the focus goes on to it.
Fundort Stationszelle(const xmlNode* station, Feld feld = Feld::Keines);

// A cell of a value row (mw) of the station in the monthly or the daily list; a daily row is
// found on the month tab that shows it, whatever month the check reads in it. The attribute
// names the cell: a quantity's key, or "m" and "t" for the month and day.
Fundort Wertzelle(const xmlNode* station, const xmlNode* mw, bool taeglich, std::string attribut);

} // namespace tavir
