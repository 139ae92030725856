#include "check/FundortText.h"

#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

constexpr int kKopfdaten = 5102;
constexpr int kMessstelle = 5103;
constexpr int kMessstelleOhneKennzahl = 5104;
constexpr int kMesspunktZeile = 5105;
constexpr int kMonatswerte = 5106;
constexpr int kTageswerte = 5107;
constexpr int kTagDesMaximums = 5108;

// The 1-based position of an element among its siblings of the same name.
long long Position(const xmlNode* element) {
    long long position = 0;
    if (element) {
        for (const xmlNode* sibling : ChildElements(element->parent)) {
            if (ElementName(sibling) == ElementName(element)) {
                ++position;
            }
            if (sibling == element) {
                break;
            }
        }
    }
    return position;
}

// The station as its list shows it: by its code, or by its running number when it has none.
std::string Station(const xmlNode* station) {
    std::string kennzahl = GetAttrText(station, "kennzahl");
    if (kennzahl.empty()) {
        return FormatMessage(kMessstelleOhneKennzahl, {Position(station)});
    }
    FormatKennzahl(kennzahl);
    return FormatMessage(kMessstelle, {kennzahl});
}

xmlNode* Row(const xmlNode* station, const char* container, int id) {
    return FindChildById(FirstChildElement(station, container), id);
}

std::string Monat(const XmlDocument& reference, const xmlNode* row) {
    const std::string m = GetAttrText(row, "m");
    const std::string name = GetAttrText(
        FindReferenceRow(reference, "Monat", std::to_string(LeadingInteger(m))), "Text");
    return name.empty() ? m : name;
}

// "05.03." for a valid day of the observation year, else the day and month as stored.
std::string Tag(const XmlDocument& data, const xmlNode* row) {
    const std::string t = GetAttrText(row, "t");
    const std::string m = GetAttrText(row, "m");
    const std::string jahr =
        GetAttrText(FirstChildElement(data.Root(), "kopf"), "beobachtungsjahr");
    std::string datum = FormatText("%s.%s.%s", {t, m, jahr});
    return CheckDate(datum) ? datum.substr(0, 6) : FormatText("%s.%s.", {t, m});
}

std::string Jahresfeld(const XmlDocument& reference, const xmlNode* station, Feld feld) {
    const xmlNode* messgroesse = EntnahmeMessgroesse(reference, ObjektartOfMessstelle(station));
    switch (feld) {
    case Feld::Jahresentnahme:
        return AnnualValueLabel(messgroesse, "jahreswerte");
    case Feld::MaxTagesentnahme:
        return AnnualValueLabel(messgroesse, "max_tageswerte");
    case Feld::MaxTag:
        return FormatMessage(kTagDesMaximums, {AnnualValueLabel(messgroesse, "max_tageswerte")});
    default:
        return {};
    }
}

} // namespace

std::string FundortText(const XmlDocument& data, const XmlDocument& reference, const Fundort& ort) {
    if (ort.liste == Liste::Keine) {
        return ort.feld == Feld::Keines ? std::string() : std::string(MessageText(kKopfdaten));
    }
    const xmlNode* station = FindMessstelleById(data, ort.messstelleId);
    const std::string text = Station(station);
    switch (ort.liste) {
    case Liste::Messpunkte:
        return text + ", " +
               FormatMessage(kMesspunktZeile, {Position(Row(station, "messpunkte", ort.zeileId))});
    case Liste::Monatswerte:
        return text + ", " +
               FormatMessage(kMonatswerte,
                             {Monat(reference, Row(station, "monatswerte", ort.zeileId))});
    case Liste::Tageswerte:
        return text + ", " +
               FormatMessage(kTageswerte, {Tag(data, Row(station, "tageswerte", ort.zeileId))});
    default: {
        const std::string feld = Jahresfeld(reference, station, ort.feld);
        return feld.empty() ? text : text + ", " + feld;
    }
    }
}

} // namespace tavir
