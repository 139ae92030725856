/*
 * Turns the IDs of a place into words: the constructor indexes the stations under kopf with their
 * containers and rows, Beschreibe looks up the station and then the row inside it, and FundortText
 * joins the resulting parts into one line. The index holds pointers into the XML tree and the
 * class keeps references to both documents, so these must outlive it and the tree must not change
 * meanwhile. For a single place, BeschreibeFundort builds the index and drops it again.
 */
#include "check/FundortText.h"

#include "document/DayText.h"
#include "document/FieldLabels.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <span>

namespace tavir {
namespace {

// The ID as renumbering writes it; 0 for any other text.
int CanonicalId(const xmlNode* element) {
    const std::string text = GetAttrText(element, "ID");
    const int id = LeadingInteger(text);
    // "07" does not print back as the same text, so it counts as no ID and the element cannot be
    // looked up.
    return id > 0 && std::to_string(id) == text ? id : 0;
}

std::string Monat(const XmlDocument& reference, const xmlNode* row) {
    const std::string m = GetAttrText(row, "m");
    const std::string name = MonthName(reference, LeadingInteger(m));
    // Without a month name the stored text stands in, so that the row can still be recognised.
    return name.empty() ? m : name;
}

// "05.03." for a valid day of the observation year, else the day and month as stored.
std::string Tag(const XmlDocument& data, const xmlNode* row) {
    const std::string t = GetAttrText(row, "t");
    const std::string m = GetAttrText(row, "m");
    const std::string jahr = GetAttrText(Kopf(data), "beobachtungsjahr");
    // Read as the check reads them, so that the place names the row the finding quotes.
    std::string datum = FormatText(
        "%d.%d.%s", {DayOrMonthNumber(t).value_or(0), DayOrMonthNumber(m).value_or(0), jahr});
    // An unreadable day or month has become 0, which no valid date contains. The cut at six
    // characters counts on CheckDate having rewritten datum with two digits each: "5.3.2024" must
    // be "05.03.2024" by then.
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
        return FormatMessage(message::kFundortTagDesMaximums,
                             {AnnualValueLabel(messgroesse, "max_tageswerte")});
    // Beschreibe takes the empty label as the sign that the place is an ordinary station cell, not
    // an annual field.
    default:
        return {};
    }
}

std::string Spalte(std::span<const AttributeColumn> spalten, std::string_view attribut) {
    for (const AttributeColumn& spalte : spalten) {
        // A place without an attribute must match no column, not even one whose own key is empty.
        if (!attribut.empty() && spalte.attribute == attribut) {
            return PlainLabel(spalte.header);
        }
    }
    return {};
}

// The month or day of the row (its own caption), or the quantity of the key.
std::string Wertespalte(const XmlDocument& reference, const char* erste, std::string_view erster,
                        const std::string& attribut) {
    if (attribut == erster) {
        return PlainLabel(erste);
    }
    return attribut.empty() ? std::string()
                            : GetAttrText(FindMessgroesse(reference, attribut), "Text");
}

// Leaves out an empty part together with its comma, so callers need not test which parts a place
// has.
void Append(std::string& text, int nummer, const std::string& teil) {
    if (!teil.empty()) {
        text += ", " + FormatMessage(nummer, {teil});
    }
}

} // namespace

Fundorte::Fundorte(const XmlDocument& data, const XmlDocument& reference)
    : data_(data), reference_(reference) {
    // The stations under kopf, their containers and the rows in them, each numbered among its
    // namesakes.
    const auto index = [this](const xmlNode* parent, int depth, const auto& recurse) -> void {
        std::unordered_map<std::string, long long> positions;
        for (const xmlNode* child : ChildElements(parent)) {
            // Counted before the ID is looked at: if the second of three stations has no usable
            // ID, the third is still number 3, as in the list.
            const long long position = ++positions[ElementName(child)];
            if (const int id = CanonicalId(child)) {
                // With duplicate IDs the first element in document order keeps the entry; emplace
                // ignores later ones. Stations, containers and rows share this one map.
                nachId_.emplace(id, Stelle{child, position});
            }
            // Depth 0 are the children of kopf, of which only stations are entered; depth 1 are
            // their containers, all entered; the rows at depth 2 are recorded but not descended
            // into.
            if (depth == 1 || (depth == 0 && ElementName(child) == "messstelle")) {
                recurse(child, depth + 1, recurse);
            }
        }
    };
    index(Kopf(data), 0, index);
}

const Fundorte::Stelle* Fundorte::Finde(int id, const xmlNode* station,
                                        std::string_view container) const {
    const auto found = nachId_.find(id);
    if (found == nachId_.end()) {
        return nullptr;
    }
    // The index knows only the ID, so the position in the tree is checked here: a row must sit in
    // the named container of this very station, a station directly under kopf. Otherwise an ID
    // belonging to another station's row would be described as if it were here.
    const xmlNode* parent = found->second.element->parent;
    const bool here = station
                          ? parent && parent->parent == station && ElementName(parent) == container
                          : parent && ElementName(parent) == "kopf" &&
                                ElementName(found->second.element) == "messstelle";
    return here ? &found->second : nullptr;
}

FundortTeile Fundorte::Beschreibe(const Fundort& ort) const {
    FundortTeile teile{.liste = ort.liste};
    if (ort.liste == Liste::Keine) {
        // With no field either, bereich stays empty, and FundortText then returns an empty text.
        if (ort.feld != Feld::Keines) {
            teile.bereich = MessageText(message::kKopfBereich);
            if (const KopfFeldLabel* label = FindKopfFeldLabel(ort.feld)) {
                // The group may be null, and a std::string must not be assigned a null pointer.
                teile.gruppe = label->group ? label->group : "";
                teile.feld = PlainLabel(label->label);
            }
        }
        return teile;
    }
    const Stelle* stelle = ort.messstelleId > 0 ? Finde(ort.messstelleId) : nullptr;
    const xmlNode* station = stelle ? stelle->element : nullptr;
    // Stays 0 if the station is not found; FundortText then names the area alone, without station
    // or row.
    teile.messstelle = stelle ? stelle->position : 0;
    teile.kennzahl = GetAttrText(station, "kennzahl");
    if (!teile.kennzahl.empty()) {
        FormatKennzahl(teile.kennzahl);
    }
    // A missing station or row gives a null element and position 0, so the cases below never
    // dereference a null Stelle.
    const auto row = [&](std::string_view container) {
        const Stelle* zeile = station ? Finde(ort.zeileId, station, container) : nullptr;
        return zeile ? *zeile : Stelle{nullptr, 0};
    };
    switch (ort.liste) {
    case Liste::Messpunkte:
        teile.bereich = MessageText(message::kMesspunkteBereich);
        teile.zeile = std::to_string(row("messpunkte").position);
        teile.spalte = Spalte(kMesspunktSpalten, ort.attribut);
        break;
    case Liste::Monatswerte:
        teile.bereich = MessageText(message::kMonatswerteBereich);
        teile.zeile = Monat(reference_, row("monatswerte").element);
        teile.spalte = Wertespalte(reference_, kMonatSpalte, "m", ort.attribut);
        break;
    case Liste::Tageswerte:
        teile.bereich = MessageText(message::kTageswerteBereich);
        teile.zeile = Tag(data_, row("tageswerte").element);
        teile.spalte = Wertespalte(reference_, kTagSpalte, "t", ort.attribut);
        break;
    // The station list covers two areas: a place with an annual field is described by that field's
    // label, any other by the column of its attribute.
    default:
        teile.feld = Jahresfeld(reference_, station, ort.feld);
        if (teile.feld.empty()) {
            teile.bereich = MessageText(message::kMessstellenBereich);
            teile.spalte = Spalte(kMessstellenSpalten, ort.attribut);
        } else {
            teile.bereich = MessageText(message::kJahreswerteBereich);
        }
        break;
    }
    return teile;
}

FundortTeile BeschreibeFundort(const XmlDocument& data, const XmlDocument& reference,
                               const Fundort& ort) {
    return Fundorte(data, reference).Beschreibe(ort);
}

std::string FundortText(const FundortTeile& teile) {
    if (teile.bereich.empty()) {
        return {};
    }
    std::string text;
    // Header places and stations that were not found come this way.
    if (teile.messstelle == 0) {
        text = teile.bereich;
        if (!teile.gruppe.empty()) {
            text += ", " + teile.gruppe;
        }
    } else {
        text = teile.kennzahl.empty()
                   ? FormatMessage(message::kFundortMessstelleOhneKennzahl, {teile.messstelle})
                   : FormatMessage(message::kFundortMessstelle, {teile.messstelle, teile.kennzahl});
        // "Messstelle 2" already says which list is meant, so the station list is not named again.
        // Annual fields carry the same list value and therefore show only their field label.
        if (teile.liste != Liste::Messstellen) {
            text += ", " + teile.bereich;
        }
        // The row of a measuring point is a bare number and needs a word around it; a month name
        // or a date is clear by itself.
        if (teile.liste == Liste::Messpunkte) {
            Append(text, message::kFundortZeile, teile.zeile);
        } else if (!teile.zeile.empty()) {
            text += ", " + teile.zeile;
        }
    }
    Append(text, message::kFundortFeld, teile.feld);
    Append(text, message::kFundortSpalte, teile.spalte);
    return text;
}

} // namespace tavir
