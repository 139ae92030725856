#pragma once

#include "check/Befund.h"
#include "check/Stationswerte.h"

#include <vector>

namespace tavir {

class XmlDocument;

// The kinds of hints, each over the values of one station; they append to hinweise.

// A daily value unchanged for two weeks or more, and a daily value far off the rest of its month.
void HinweiseZumVerlauf(const C_Stationswerte& werte, std::vector<Befund>& hinweise);

// Monthly values a thousand times off their daily values, values typed with a thousands point,
// annual totals that differ from the values they stand for.
void HinweiseZuMengen(const C_Stationswerte& werte, const XmlDocument& reference,
                      std::vector<Befund>& hinweise);

// A rest level deeper than the lowered level of its row, a level above its measuring point.
void HinweiseZuWasserstaenden(const C_Stationswerte& werte, std::vector<Befund>& hinweise);

// Values of quantities that the station's object kind does not record.
void HinweiseZuFremdenMessgroessen(const xmlNode* station, const XmlDocument& reference,
                                   int objektart, std::vector<Befund>& hinweise);

} // namespace tavir
