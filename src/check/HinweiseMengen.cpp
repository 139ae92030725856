#include "check/HinweisArten.h"

#include "check/Median.h"
#include "check/Wertzelle.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReferenceData.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

#include <array>
#include <cmath>

namespace tavir {
namespace {

// "About a thousand times": within a factor of two of it.
constexpr double kTausend = 1000.0;
// With kTausend this accepts ratios from 500 to 2000, both included.
constexpr double kUngefaehr = 2.0;
// A value below this among values whose median reaches kTausenderwerte was likely typed with a
// thousands point ("1.100" is read as 1,1).
constexpr double kKleinerWert = 10.0;
// The median must reach this before small values are suspected, so a station with low amounts
// throughout gets no such hints.
constexpr double kTausenderwerte = 1000.0;
// Totals that differ by more than this share of what they stand for.
constexpr double kSummenabweichung = 0.01;

// 1500 against 1.2 is a ratio of 1250 and matches; 1500 against 4 is 375 and does not. The test
// for klein > 0 comes first and prevents a division by zero.
bool EtwaTausendfach(double gross, double klein) {
    return klein > 0.0 && gross / klein >= kTausend / kUngefaehr &&
           gross / klein <= kTausend * kUngefaehr;
}

// The first row of a container of annual values that carries the quantity, as the check takes it.
const xmlNode* Jahreszeile(const xmlNode* station, std::string_view container,
                           const std::string& key) {
    // The search ends at the first text that is not empty, even if it is no number; a later row is
    // not tried in its place.
    for (const xmlNode* teil : ChildElements(station)) {
        if (ElementName(teil) != container) {
            continue;
        }
        for (const xmlNode* mw : ChildElements(teil)) {
            if (ElementName(mw) == "mw" && !GetAttrText(mw, key).empty()) {
                return mw;
            }
        }
    }
    return nullptr;
}

void Tausenderpunkte(const C_Stationswerte& werte, const std::vector<Wertzeile>& zeilen,
                     std::size_t spalte, std::vector<Befund>& hinweise) {
    std::vector<double> zahlen;
    for (const Wertzeile& zeile : zeilen) {
        if (const std::optional<double> wert = werte.Wert(zeile, spalte)) {
            zahlen.push_back(*wert);
        }
    }
    const double median = Median(zahlen);
    if (median < kTausenderwerte) {
        return;
    }
    for (const Wertzeile& zeile : zeilen) {
        const std::optional<double> wert = werte.Wert(zeile, spalte);
        if (wert && *wert > 0.0 && *wert < kKleinerWert) {
            hinweise.push_back(
                {FormatMessage(message::kTausenderpunkt,
                               {werte.Text(zeile, spalte), werte.Spalten()[spalte].text,
                                StoredValueOf(median, werte.Spalten()[spalte].precision)}),
                 werte.Zelle(zeile, spalte)});
        }
    }
}

// The sums of the withdrawal: the monthly values against the days of their month, the annual
// total against the months, the largest day against the maximum daily value.
void Summen(const C_Stationswerte& werte, const XmlDocument& reference, std::size_t spalte,
            std::vector<Befund>& hinweise) {
    const Wertspalte& menge = werte.Spalten()[spalte];
    std::array<double, 13> tagessumme{};
    std::array<bool, 13> hatTage{};
    const Wertzeile* groesster = nullptr;
    for (const Wertzeile& zeile : werte.Tageszeilen()) {
        if (const std::optional<double> wert = werte.Wert(zeile, spalte)) {
            const auto monat = static_cast<std::size_t>(zeile.monat);
            tagessumme[monat] += *wert;
            hatTage[monat] = true;
            if (!groesster || *wert > *werte.Wert(*groesster, spalte)) {
                groesster = &zeile;
            }
        }
    }

    double monatssumme = 0.0;
    bool hatMonate = false;
    std::array<bool, 13> hatMonatswert{};
    for (const Wertzeile& zeile : werte.Monatszeilen()) {
        const std::optional<double> wert = werte.Wert(zeile, spalte);
        if (!wert) {
            continue;
        }
        const auto monat = static_cast<std::size_t>(zeile.monat);
        monatssumme += *wert;
        hatMonate = true;
        hatMonatswert[monat] = true;
        const double tage = tagessumme[monat];
        const int nummer = EtwaTausendfach(*wert, tage)   ? message::kMonatswertTausendfach
                           : EtwaTausendfach(tage, *wert) ? message::kMonatswertTausendstel
                                                          : 0;
        if (hatTage[monat] && nummer != 0) {
            hinweise.push_back({FormatMessage(nummer, {werte.Text(zeile, spalte), menge.text,
                                                       MonthName(reference, zeile.monat),
                                                       StoredValueOf(tage, menge.precision)}),
                                werte.Zelle(zeile, spalte)});
        }
    }

    const xmlNode* station = werte.Station();
    const xmlNode* messgroesse = FindMessgroesse(reference, menge.key);
    // The annual withdrawal may also have been made up from the days of months without a
    // monthly value: it then matches that sum.
    double mitTagen = monatssumme;
    for (std::size_t monat = 1; monat <= 12; ++monat) {
        mitTagen += hatMonatswert[monat] ? 0.0 : tagessumme[monat];
    }
    const auto weichtAb = [](double wert, double summe) {
        return std::abs(wert - summe) > kSummenabweichung * std::abs(summe);
    };
    const xmlNode* jahr = Jahreszeile(station, "jahreswerte", menge.key);
    const std::optional<double> jahreswert = ValueNumber(jahr, menge.key);
    // Without any monthly value the annual total stands for the days alone, as F6 adds them up.
    const bool nurTage = !hatMonate && groesster;
    if ((hatMonate || nurTage) && jahreswert && weichtAb(*jahreswert, monatssumme) &&
        weichtAb(*jahreswert, mitTagen)) {
        hinweise.push_back(
            {FormatMessage(
                 nurTage ? message::kJahreswertAbweichungTage : message::kJahreswertAbweichung,
                 {ValueText(jahr, menge.key), AnnualValueLabel(messgroesse, "jahreswerte"),
                  StoredValueOf(nurTage ? mitTagen : monatssumme, menge.precision)}),
             Stationszelle(station, Feld::Jahresentnahme)});
    }

    const xmlNode* maximum = Jahreszeile(station, "max_tageswerte", menge.key);
    const std::optional<double> maximalwert = ValueNumber(maximum, menge.key);
    if (groesster && maximalwert && *werte.Wert(*groesster, spalte) > *maximalwert) {
        hinweise.push_back(
            {FormatMessage(message::kJahreswertUnterMaximum,
                           {ValueText(maximum, menge.key),
                            AnnualValueLabel(messgroesse, "max_tageswerte"),
                            werte.Text(*groesster, spalte), werte.Datum(*groesster)}),
             Stationszelle(station, Feld::MaxTagesentnahme)});
    }
}

} // namespace

void HinweiseZuMengen(const C_Stationswerte& werte, const XmlDocument& reference,
                      std::vector<Befund>& hinweise) {
    // The index counts the measured columns in werte, not the columns of the window; werte.Zelle
    // supplies the place for a hint.
    for (std::size_t spalte = 0; spalte < werte.Spalten().size(); ++spalte) {
        Tausenderpunkte(werte, werte.Monatszeilen(), spalte, hinweise);
        Tausenderpunkte(werte, werte.Tageszeilen(), spalte, hinweise);
        if (werte.Spalten()[spalte].summe) {
            Summen(werte, reference, spalte, hinweise);
        }
    }
}

} // namespace tavir
