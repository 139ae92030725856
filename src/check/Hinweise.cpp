/*
 * Walks the stations under the header and runs the four kinds of hints on each, all appending to
 * one list, so the result is ordered by station and then by kind of hint. The monthly and daily
 * values are wrapped once per station in a C_Stationswerte, which the first three share; the last
 * reads the station's XML directly.
 */
#include "check/Hinweise.h"

#include "check/HinweisArten.h"
#include "check/Stationswerte.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <map>

namespace tavir {
namespace {

// The measured values among the columns of the value lists of an object kind.
std::vector<Wertspalte> Wertspalten(const XmlDocument& reference, int objektart) {
    std::vector<Wertspalte> spalten;
    for (const xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        const std::string key = GetAttrText(messgroesse, "Attr");
        // Left out of the columns, so its values get no hints on course, amounts or levels. The
        // search for foreign quantities reads the reference data itself and still counts it among
        // the station's own.
        if (key == "mph") {
            continue;
        }
        // The summe flag has two effects: the totals are compared only for these columns, and
        // their zero days are left out when outliers are sought.
        spalten.push_back({.key = key,
                           .text = GetAttrText(messgroesse, "Text"),
                           .precision = GetMessgroesseLimits(reference, key).precision,
                           .summe = key == "mg_Entn" || key == "mg_Abl"});
    }
    return spalten;
}

} // namespace

std::vector<Befund> Hinweise(const XmlDocument& data, const XmlDocument& reference) {
    std::vector<Befund> hinweise;
    const xmlNode* kopf = Kopf(data);
    const int jahr = LeadingInteger(GetAttrText(kopf, "beobachtungsjahr"));
    std::map<int, std::vector<Wertspalte>> spaltenDerArt;
    // Only the stations under the header are exported; the check reports any other.
    for (const xmlNode* station : ChildElements(kopf, "messstelle")) {
        const int objektart = ObjektartOfMessstelle(station);
        // Without an object kind there are no own quantities to judge the values by.
        if (objektart == 0) {
            continue;
        }
        // The columns depend on the kind alone, so they are built once for each kind and reused by
        // later stations.
        auto spalten = spaltenDerArt.find(objektart);
        if (spalten == spaltenDerArt.end()) {
            spalten = spaltenDerArt.emplace(objektart, Wertspalten(reference, objektart)).first;
        }
        const C_Stationswerte werte(station, spalten->second, jahr);
        HinweiseZumVerlauf(werte, hinweise);
        HinweiseZuMengen(werte, reference, hinweise);
        HinweiseZuWasserstaenden(werte, hinweise);
        HinweiseZuFremdenMessgroessen(station, reference, objektart, hinweise);
    }
    return hinweise;
}

} // namespace tavir
