#include "check/HinweisArten.h"

#include "check/Median.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ValueRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavir {
namespace {

// Two weeks of the same daily value: a meter or a logger that stands still.
constexpr int kStillstandTage = 14;
// A daily value this many median absolute deviations away from the median of its month.
constexpr double kAbweichungen = 5.0;
// And at least this share of the median away: on a nearly flat month the deviations are near 0,
// and a day a little off would count as far off.
constexpr double kMindestabweichung = 0.2;
// Fewer daily values in a month say nothing about what is usual there.
constexpr std::size_t kMindestTage = 7;

void Stillstand(const C_Stationswerte& werte, std::size_t spalte, std::vector<Befund>& hinweise) {
    const Wertzeile* beginn = nullptr;
    const Wertzeile* ende = nullptr;
    double wert = 0.0;
    const auto melde = [&] {
        const int tage = beginn ? ende->tagImJahr - beginn->tagImJahr + 1 : 0;
        // A standing still at 0 is a well out of service, not a meter.
        if (tage < kStillstandTage || wert == 0.0) {
            return;
        }
        hinweise.push_back({FormatMessage(message::kZaehlerStillstand,
                                          {werte.Text(*beginn, spalte),
                                           werte.Spalten()[spalte].text, werte.Datum(*beginn),
                                           werte.Datum(*ende), static_cast<long long>(tage)}),
                            werte.Zelle(*beginn, spalte)});
    };
    // A day without a value ends a run.
    for (int tag = 1; tag <= C_Stationswerte::kTageImJahr; ++tag) {
        const Wertzeile* zeile = werte.AmTag(tag);
        const std::optional<double> heute = zeile ? werte.Wert(*zeile, spalte) : std::nullopt;
        if (heute && beginn && *heute == wert) {
            ende = zeile;
            continue;
        }
        melde();
        beginn = heute ? zeile : nullptr;
        ende = beginn;
        wert = heute.value_or(0.0);
    }
    melde();
}

void Ausreisser(const C_Stationswerte& werte, std::size_t spalte, std::vector<Befund>& hinweise) {
    const bool menge = werte.Spalten()[spalte].summe;
    std::array<std::vector<const Wertzeile*>, 13> nachMonat;
    for (const Wertzeile& zeile : werte.Tageszeilen()) {
        const std::optional<double> wert = werte.Wert(zeile, spalte);
        if (wert && !(menge && *wert == 0.0)) {
            nachMonat[static_cast<std::size_t>(zeile.monat)].push_back(&zeile);
        }
    }
    std::vector<double> zahlen;
    for (const auto& zeilen : nachMonat) {
        if (zeilen.size() < kMindestTage) {
            continue;
        }
        zahlen.clear();
        for (const Wertzeile* zeile : zeilen) {
            zahlen.push_back(*werte.Wert(*zeile, spalte));
        }
        const double median = Median(zahlen);
        for (double& zahl : zahlen) {
            zahl = std::abs(zahl - median);
        }
        const double grenze =
            std::max(kAbweichungen * Median(zahlen), kMindestabweichung * std::abs(median));
        if (grenze == 0.0) {
            continue;
        }
        for (const Wertzeile* zeile : zeilen) {
            if (std::abs(*werte.Wert(*zeile, spalte) - median) > grenze) {
                hinweise.push_back(
                    {FormatMessage(message::kTageswertAusreisser,
                                   {werte.Text(*zeile, spalte), werte.Spalten()[spalte].text,
                                    werte.Datum(*zeile),
                                    StoredValueOf(median, werte.Spalten()[spalte].precision)}),
                     werte.Zelle(*zeile, spalte)});
            }
        }
    }
}

} // namespace

void HinweiseZumVerlauf(const C_Stationswerte& werte, std::vector<Befund>& hinweise) {
    for (std::size_t spalte = 0; spalte < werte.Spalten().size(); ++spalte) {
        Stillstand(werte, spalte, hinweise);
        Ausreisser(werte, spalte, hinweise);
    }
}

} // namespace tavir
