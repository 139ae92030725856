/*
 * Builds the place of a finding from XML nodes: the list, the station's ID, the attribute and, for
 * a value cell, the row's ID.
 */
#include "check/Wertzelle.h"

#include "document/ValueFormats.h"
#include "document/XmlNodes.h"

#include <utility>

namespace tavir {

Fundort Stationszelle(const xmlNode* station, Feld feld) {
    return {.feld = feld,
            .liste = Liste::Messstellen,
            .messstelleId = ElementId(station),
            .attribut = "kennzahl"};
}

// monat is filled for a daily row only; a monthly row leaves it at 0.
Fundort Wertzelle(const xmlNode* station, const xmlNode* mw, bool taeglich, std::string attribut) {
    return {.liste = taeglich ? Liste::Tageswerte : Liste::Monatswerte,
            .messstelleId = ElementId(station),
            .zeileId = ElementId(mw),
            .attribut = std::move(attribut),
            .monat = taeglich ? LeadingInteger(GetAttrText(mw, "m")) : 0};
}

} // namespace tavir
