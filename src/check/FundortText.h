#pragma once

#include "check/Befund.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace tavir {

class XmlDocument;

// Where a finding lies, in the words of the window, for a reader without the editor. Each part
// is empty (0) when the place has none.
struct FundortTeile {
    Liste liste = Liste::Keine;
    std::string bereich{};    // "Kopf", "Messstellen", "Messpunkte", "Monatswerte", "Tageswerte",
                              // "Jahreswerte"; empty for a finding without a place
    std::string gruppe{};     // the group of a header field ("Anlage")
    std::string feld{};       // the label of a header or annual field
    long long messstelle = 0; // the station's position in the station list, from 1
    std::string kennzahl{};   // the station's code with slashes
    std::string zeile{};      // the row: "2" for a measuring point, "März", "05.03."
    std::string spalte{};     // the column caption

    bool operator==(const FundortTeile&) const = default;
};

// Describes the findings of one check. The places name elements by ID, so the document is the
// one the check ran on, unchanged since. The stations and rows are found through an index built
// once, so that a description costs the same however many rows the report has.
class Fundorte {
public:
    Fundorte(const XmlDocument& data, const XmlDocument& reference);

    FundortTeile Beschreibe(const Fundort& ort) const;

private:
    struct Stelle {
        const xmlNode* element;
        long long position; // among the siblings of the same name, from 1
    };
    // The station under kopf, or the row in the station's container of that name, with the ID.
    const Stelle* Finde(int id, const xmlNode* station = nullptr,
                        std::string_view container = {}) const;

    const XmlDocument& data_;
    const XmlDocument& reference_;
    std::unordered_map<int, Stelle> nachId_;
};

// One description, for a single finding.
FundortTeile BeschreibeFundort(const XmlDocument& data, const XmlDocument& reference,
                               const Fundort& ort);

// The parts as one text: "Kopf, Feld Beobachtungsjahr", "Messstelle 2 (4110/7934/00001),
// Monatswerte, März, Spalte Entnahme (m³)", "Messstelle 1, Feld Jahresentnahme (m³/a)". Empty
// for a finding without a place.
std::string FundortText(const FundortTeile& teile);

} // namespace tavir
