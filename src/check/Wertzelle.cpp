/*
 * Builds the places that findings and hints point to, from the element IDs of station and row; the
 * month is filled only for daily rows and stays 0 for monthly ones.
 */
#include "check/Wertzelle.h"

#include "document/ValueFormats.h"
#include "document/XmlNodes.h"

namespace tavir {

Fundort Stationszelle(const xmlNode* station, Feld feld) {
    return {
        .feld = feld, .liste = Liste::Messstellen, .messstelleId = ElementId(station), .spalte = 1};
}

Fundort Wertzelle(const xmlNode* station, const xmlNode* mw, bool taeglich, int spalte) {
    return {.liste = taeglich ? Liste::Tageswerte : Liste::Monatswerte,
            .messstelleId = ElementId(station),
            .zeileId = ElementId(mw),
            .spalte = spalte,
            .monat = taeglich ? LeadingInteger(GetAttrText(mw, "m")) : 0};
}

} // namespace tavir
