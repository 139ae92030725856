/*
 * Reads a station's monthly and daily value rows into one flat table, in which each kept row owns
 * a run of optional numbers, one per column. The constructor fills rows and numbers through Lies
 * and then indexes the daily rows by day of the year. The rows keep pointers into the XML tree and
 * the column list is held by reference, so both must outlive the object.
 */
#include "check/Stationswerte.h"

#include "check/Wertzelle.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

bool IsLeapYear(int jahr) {
    return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
}

// The days before the month plus the day, and one more after February in a leap year: 5 March 2004
// gives 59 + 5 + 1 = 65. The table index needs monat in 1..12, so the date is checked before the
// call.
int TagImJahr(int tag, int monat, int jahr) {
    static constexpr int kVorMonat[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kVorMonat[monat - 1] + tag + (monat > 2 && IsLeapYear(jahr) ? 1 : 0);
}

} // namespace

C_Stationswerte::C_Stationswerte(const xmlNode* station, const std::vector<Wertspalte>& spalten,
                                 int jahr)
    : station_(station), spalten_(spalten), jahr_(jahr) {
    for (const xmlNode* teil = station->children; teil; teil = teil->next) {
        if (teil->type != XML_ELEMENT_NODE || teil->ns) {
            continue;
        }
        const std::string name = ElementName(teil);
        if (name == "monatswerte" || name == "tageswerte") {
            Lies(teil, name == "tageswerte");
        }
    }
    // The rows are complete: their addresses stay.
    for (const Wertzeile& zeile : tage_) {
        const Wertzeile*& amTag = nachTag_[zeile.tagImJahr];
        amTag = amTag ? amTag : &zeile;
    }
}

void C_Stationswerte::Lies(const xmlNode* container, bool taeglich) {
    for (const xmlNode* mw = container->children; mw; mw = mw->next) {
        if (mw->type != XML_ELEMENT_NODE || mw->ns || ElementName(mw) != "mw") {
            continue;
        }
        // erster is the table's size before this row adds to it. A row skipped below has added no
        // values, so rows and table stay in step.
        Wertzeile zeile{.mw = mw, .monat = RowMonth(mw), .erster = werte_.size()};
        if (taeglich) {
            zeile.tag = RowDay(mw);
            if (!CanonicalDate(zeile.tag, zeile.monat, jahr_)) {
                continue;
            }
            zeile.tagImJahr = TagImJahr(zeile.tag, zeile.monat, jahr_);
        } else if (zeile.monat < 1 || zeile.monat > 12) {
            continue;
        }
        // A value that is no number still takes its entry, because Wert reads at erster + spalte:
        // with 3 columns the second row kept starts at 3.
        for (const Wertspalte& spalte : spalten_) {
            werte_.push_back(ValueNumber(mw, spalte.key));
        }
        (taeglich ? tage_ : monate_).push_back(zeile);
    }
}

std::string C_Stationswerte::Text(const Wertzeile& zeile, std::size_t spalte) const {
    return ValueText(zeile.mw, spalten_[spalte].key);
}

Fundort C_Stationswerte::Zelle(const Wertzeile& zeile, std::size_t spalte) const {
    return Wertzelle(station_, zeile.mw, zeile.tag != 0, spalten_[spalte].key);
}

std::string C_Stationswerte::Datum(const Wertzeile& zeile) const {
    return CanonicalDate(zeile.tag, zeile.monat, jahr_).value_or(std::string());
}

} // namespace tavir
