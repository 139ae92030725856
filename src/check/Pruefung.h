#pragma once

#include "check/Befund.h"
#include "document/ReferenceData.h"

#include <libxml/tree.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavir {

class XmlDocument;

// The calendar year of the local clock.
int JahrDerOrtszeit();

enum class Pruefmodus {
    // The editor leads the user to one place at a time.
    BeimErstenBefundEnden,
    // The batch check lists everything at once: each field, cell and row reports its first
    // finding, and the walk goes on.
    AlleBefundeSammeln,
};

struct Pruefoptionen {
    Pruefmodus modus = Pruefmodus::BeimErstenBefundEnden;
    // The latest observation year that is accepted.
    int aktuellesJahr = JahrDerOrtszeit();
    // Annual totals are named in a finding as the editor labels their fields ("Jahresentnahme
    // (m³/a)"); without the editor by the quantity's name ("Entnahme (m³)").
    bool beschriftungDerJahresfelder = false;
};

// What the export asks before it writes: whether stations without values are left out.
struct ExportVorpruefung {
    enum class Ergebnis {
        Exportieren,
        // text is the Yes/No question; Yes exports the stations with values.
        Nachfragen,
        // text is the message; nothing can be exported.
        KeineMesswerte,
    };
    Ergebnis ergebnis = Ergebnis::Exportieren;
    std::string text;
    // The stations that are left out, one line each ("\t4110/7934/00001    Brunnen 1\n").
    std::string ohneMesswerte;
};

// The plausibility check of a report, created for one run. It reads the data document against
// the reference data and rewrites every valid measuring-point height, measured value and annual
// total in its stored number form through the document's edit operations; nothing else is
// changed. The findings are collected in walk order; each Pruefe... is true when it added none.
// XmlError of the document layer passes through and ends the run.
class C_Pruefung {
public:
    C_Pruefung(XmlDocument& data, const XmlDocument& reference, Pruefoptionen optionen = {});

    // The header, then the stations; when ending at the first finding, the stations only after
    // a header without findings.
    bool Pruefe();

    bool PruefeKopf();
    bool PruefeMessstellen();
    bool PruefeMesspunkte(xmlNode* station);
    bool PruefeMesswerte(xmlNode* station, Liste art);
    bool PruefeJahreswerte(xmlNode* station);

    ExportVorpruefung PruefeExport(bool mitTageswerten) const;

    int Beobachtungsjahr() const { return beobachtungsjahr_; }
    const std::vector<Befund>& Befunde() const { return befunde_; }

private:
    // Adds the finding, if any; false when the walk ends here.
    bool Melde(const Fundort& ort, std::optional<std::string> text);
    bool EndetBeimBefund() const { return optionen_.modus == Pruefmodus::BeimErstenBefundEnden; }

    std::optional<std::string> PruefeHoehe(xmlNode* mp, std::optional<double>& hoehe);
    // datum receives the survey date when it is valid.
    std::optional<std::string> PruefeEinmessung(const xmlNode* mp, std::string& datum) const;
    std::optional<std::string> PruefeMesspunktDesWertes(const std::string& hoehe,
                                                        const std::string& datum,
                                                        const std::string& zeitpunkt) const;
    // key is the quantity's attribute, limits its range.
    std::optional<std::string> PruefeMesswert(xmlNode* mw, const xmlNode* messgroesse,
                                              const std::string& key, const std::string& wert,
                                              const MessgroesseLimits& limits);
    std::optional<std::string> PruefeJahreswert(xmlNode* mw, const xmlNode* messgroesse,
                                                std::string_view extraInfo);
    std::optional<std::string> PruefeMaxTag(const xmlNode* mw, const std::string& key) const;
    std::string Monatsname(int monat) const;
    // The range of a quantity, looked up once per run: the check asks for it at every value.
    const MessgroesseLimits& Grenzen(std::string_view key, std::string_view extraInfo = {}) const;
    std::optional<std::string> PruefeMonat(const xmlNode* mw,
                                           const std::map<int, int>& monate) const;

    XmlDocument& data_;
    const XmlDocument& reference_;
    Pruefoptionen optionen_;
    int beobachtungsjahr_ = 0;
    // Survey date (DD.MM.YYYY) of each measuring-point height of the station being checked.
    std::map<double, std::string> einmessungen_;
    std::vector<Befund> befunde_;
    mutable std::map<std::string, MessgroesseLimits, std::less<>> grenzen_;
};

} // namespace tavir
