#include "check/HinweisArten.h"

#include "document/LevelConversion.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

// Levels are stored in metres below the measuring point: the larger the number, the deeper the
// water. At rest the water stands higher than while the well is pumped, so the rest level is the
// smaller number; a negative level stands above the measuring point.
void Zeile(const C_Stationswerte& werte, const Wertzeile& zeile, std::size_t ruhe,
           std::size_t abgesenkt, std::vector<Befund>& hinweise) {
    if (ruhe < werte.Spalten().size() && abgesenkt < werte.Spalten().size()) {
        const std::optional<double> inRuhe = werte.Wert(zeile, ruhe);
        const std::optional<double> gepumpt = werte.Wert(zeile, abgesenkt);
        if (inRuhe && gepumpt && *inRuhe > *gepumpt) {
            hinweise.push_back(
                {FormatMessage(message::kRuheTieferAlsAbgesenkt,
                               {werte.Text(zeile, ruhe), werte.Text(zeile, abgesenkt)}),
                 werte.Zelle(zeile, ruhe)});
        }
    }
    for (std::size_t spalte = 0; spalte < werte.Spalten().size(); ++spalte) {
        const std::optional<double> stand = werte.Wert(zeile, spalte);
        if (!IsLevelKey(werte.Spalten()[spalte].key) || !stand || *stand >= 0.0) {
            continue;
        }
        const std::string hoehe = ValueText(zeile.mw, "mph");
        const std::string text = werte.Text(zeile, spalte);
        const std::string& messgroesse = werte.Spalten()[spalte].text;
        // Without a height of its row the level cannot be shown in NN+m.
        const std::optional<std::string> inNN =
            ConvertLevelUnit(hoehe, text, werte.Spalten()[spalte].precision);
        hinweise.push_back({inNN ? FormatMessage(message::kWasserstandUeberMesspunkt,
                                                 {text, messgroesse, *inNN, hoehe})
                                 : FormatMessage(message::kWasserstandNegativ, {text, messgroesse}),
                            werte.Zelle(zeile, spalte)});
    }
}

std::size_t SpalteVon(const C_Stationswerte& werte, std::string_view key) {
    std::size_t spalte = 0;
    while (spalte < werte.Spalten().size() && werte.Spalten()[spalte].key != key) {
        ++spalte;
    }
    return spalte;
}

} // namespace

void HinweiseZuWasserstaenden(const C_Stationswerte& werte, std::vector<Befund>& hinweise) {
    const std::size_t ruhe = SpalteVon(werte, "mg_WiR");
    const std::size_t abgesenkt = SpalteVon(werte, "mg_Wabg");
    for (const auto* zeilen : {&werte.Monatszeilen(), &werte.Tageszeilen()}) {
        for (const Wertzeile& zeile : *zeilen) {
            Zeile(werte, zeile, ruhe, abgesenkt, hinweise);
        }
    }
}

} // namespace tavir
