/*
 * Checks a well report held as an XML tree and collects what it finds as messages tied to a place
 * in the report. Pruefe goes through the header and then the stations; within a station the
 * measuring points come first, because they fill the table of heights and survey dates that the
 * monthly and daily rows are looked up in. The part checks return an optional message and hand it
 * to Melde, which stores it and tells the walk whether to go on. Numbers that pass are written
 * back in their stored form along the way. PruefeExport stands apart: it sorts the stations by
 * whether they hold values and adds no findings.
 */
#include "check/Pruefung.h"

#include "check/Wertzelle.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <ctime>
#include <set>
#include <tuple>
#include <utility>

namespace tavir {
namespace {

// The code of the measuring-point kind "Sonstiges", the only one that takes a free text.
constexpr const char* kSonstiges = "0k012";

// Pairs a header field with the message reported when it is empty. PruefeKopf uses the result of
// the label lookup directly, so a field added to the table below also needs an entry among the
// header labels.
struct Pflichtfeld {
    Feld feld;
    int meldung;
};

// Required header fields after the observation year, in the order they are checked.
constexpr Pflichtfeld kPflichtfelder[] = {
    {Feld::Auftraggeber, message::kAuftraggeberFehlt},
    {Feld::Anlass, message::kAnlassFehlt},
    {Feld::Empfaenger, message::kEmpfaengerFehlt},
    {Feld::Objektname, message::kObjektnameFehlt},
    {Feld::Betreiber, message::kBetreiberFehlt},
};

// The check walks the tree itself instead of asking XPath: a query builds its context and
// node-sets anew at each station, which costs more than the walk.
bool Heisst(const xmlNode* node, std::string_view name) {
    // An element in a namespace does not match even if its local name is the same, just as an
    // unprefixed name in an XPath 1.0 query would not match it.
    return node->type == XML_ELEMENT_NODE && !node->ns &&
           reinterpret_cast<const char*>(node->name) == name;
}

// Descends depth first and adds a node before its children, which gives document order.
// ErsteMitGleicherKennzahl relies on that order to find the first station of a code.
void SammleMessstellen(xmlNode* node, std::vector<xmlNode*>& stationen) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (Heisst(child, "messstelle")) {
            stationen.push_back(child);
        }
        // The descent goes on below a match too, so a messstelle nested in another is also
        // collected; PruefeStelle then reports it, since its parent is not the header.
        SammleMessstellen(child, stationen);
    }
}

// Every messstelle of the document, wherever it stands, in document order.
std::vector<xmlNode*> Messstellen(const XmlDocument& data) {
    std::vector<xmlNode*> stationen;
    // The structures of a libxml2 tree share their leading fields, children among them, so the
    // pointer can be walked as an xmlNode. A null pointer gives an empty list.
    if (data.node()) {
        SammleMessstellen(reinterpret_cast<xmlNode*>(data.node()), stationen);
    }
    return stationen;
}

// Builds the out-of-range message with both limits shown at the quantity's own precision. The
// measuring-point message takes three arguments; any other number gets four, with the quantity's
// name second, so such callers have to pass messgroesse.
std::string Bereichsmeldung(int nummer, const std::string& wert, const MessgroesseLimits& limits,
                            std::string_view messgroesse = {}) {
    const Fixed minimum{limits.precision, limits.minimum};
    const Fixed maximum{limits.precision, limits.maximum};
    return nummer == message::kMesspunktAusserhalb
               ? FormatMessage(nummer, {wert, minimum, maximum})
               : FormatMessage(nummer, {wert, messgroesse, minimum, maximum});
}

// Writes a valid number back in its stored form when that differs from the text as stored.
void Normalisiere(xmlNode* element, std::string_view attr, const std::string& gespeichert) {
    if (gespeichert != GetAttrText(element, attr)) {
        SetAttr(element, attr, gespeichert);
    }
}

// A station that is not a child of the header is neither exported nor numbered among the
// stations: the finding names its place as a path of elements.
std::optional<std::string> PruefeStelle(const xmlNode* station, const xmlNode* kopf) {
    if (station->parent == kopf) {
        return std::nullopt;
    }
    // xmlGetNodePath allocates the string, which the XmlCharPtr owns from here on. It can return
    // null, and the message then shows an empty path.
    const XmlCharPtr pfad(xmlGetNodePath(station));
    return FormatMessage(
        message::kMessstelleNichtImKopf,
        {ValueText(station, "kennzahl"), pfad ? reinterpret_cast<const char*>(pfad.get()) : ""});
}

std::optional<std::string> PruefeKennzahl(const xmlNode* station) {
    const std::string kennzahl = ValueText(station, "kennzahl");
    std::string grund;
    if (CheckKennzahl(kennzahl, grund)) {
        return std::nullopt;
    }
    return FormatMessage(message::kMessstelleKennzahlUngueltig, {kennzahl}) + "\n\n=> " + grund;
}

// The first station of each code that stations under the same parent share; a code is reported
// once, there.
std::set<const xmlNode*> ErsteMitGleicherKennzahl(const std::vector<xmlNode*>& stationen) {
    // erste stays null until the first station of a code is seen and is not replaced afterwards.
    // With the codes A, B, A under one parent, A ends with the count 2 and the first station, B
    // with the count 1, and only the first station is returned.
    struct Vorkommen {
        const xmlNode* erste = nullptr;
        int anzahl = 0;
    };
    std::map<std::pair<const xmlNode*, std::string>, Vorkommen> nachKennzahl;
    for (const xmlNode* station : stationen) {
        // The parent is part of the key, so a misplaced station does not clash with one of the
        // same code under the header.
        Vorkommen& vorkommen = nachKennzahl[{station->parent, ValueText(station, "kennzahl")}];
        vorkommen.erste = vorkommen.erste ? vorkommen.erste : station;
        ++vorkommen.anzahl;
    }
    // The set is ordered by address, not by document position, so it serves only for membership
    // tests.
    std::set<const xmlNode*> ersten;
    for (const auto& [schluessel, vorkommen] : nachKennzahl) {
        if (vorkommen.anzahl > 1) {
            ersten.insert(vorkommen.erste);
        }
    }
    return ersten;
}

// How many daily rows of one container share a day.
using Tagesschluessel = std::tuple<const xmlNode*, int, int>;
// The key is container, month, day in that order. Month and day are both int, so a lookup with the
// two swapped would still compile but count the wrong day.
std::map<Tagesschluessel, int> ZaehleTage(const std::vector<xmlNode*>& zeilen) {
    std::map<Tagesschluessel, int> anzahl;
    for (const xmlNode* mw : zeilen) {
        ++anzahl[{mw->parent, RowMonth(mw), RowDay(mw)}];
    }
    return anzahl;
}

// The attribute's name as XPath's name() gives it, with the prefix of its namespace.
std::string QualifiedName(const xmlAttr* attribute) {
    std::string name;
    if (attribute->ns && attribute->ns->prefix) {
        name = reinterpret_cast<const char*>(attribute->ns->prefix) + std::string(":");
    }
    return name + reinterpret_cast<const char*>(attribute->name);
}

// An attribute without content yields null from libxml2 and counts as blank, as does one of only
// spaces, tabs or line breaks.
bool IsBlank(const xmlAttr* attribute) {
    const XmlCharPtr value(xmlNodeListGetString(attribute->doc, attribute->children, 1));
    return std::string_view(value ? reinterpret_cast<const char*>(value.get()) : "")
               .find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether a measured value of a value row carries a value, the annual totals included; walked
// directly, as a query would first collect every attribute of the station.
bool HatMesswerte(const xmlNode* station, bool mitTageswerten) {
    for (const xmlNode* teil = station->children; teil; teil = teil->next) {
        // A container in a namespace gets an empty name here, which matches none of the names
        // below, so it is passed over.
        const std::string name = teil->ns ? std::string() : ElementName(teil);
        // Daily rows count only if they are to be exported: a station with nothing but daily
        // values has no values when mitTageswerten is false. The highest daily total counts either
        // way.
        if (name != "jahreswerte" && name != "max_tageswerte" && name != "monatswerte" &&
            (name != "tageswerte" || !mitTageswerten)) {
            continue;
        }
        for (const xmlNode* mw = teil->children; mw; mw = mw->next) {
            if (mw->ns || ElementName(mw) != "mw") {
                continue;
            }
            for (const xmlAttr* attribute = mw->properties; attribute;
                 attribute = attribute->next) {
                if (IsMesswertAttribut(QualifiedName(attribute)) && !IsBlank(attribute)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

// The two platforms' functions take their arguments in opposite order. Both fill the caller's own
// buffer, unlike plain localtime with its shared static one.
int JahrDerOrtszeit() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
#ifdef _WIN32
    localtime_s(&ortszeit, &jetzt);
#else
    localtime_r(&jetzt, &ortszeit);
#endif
    // tm_year counts from 1900, so 2020 is held as 120.
    return ortszeit.tm_year + 1900;
}

// Both documents are kept by reference and must outlive the check. The observation year is read
// once here, so the station checks have it even if PruefeKopf was not called, but a later change
// of the header does not reach them.
C_Pruefung::C_Pruefung(XmlDocument& data, const XmlDocument& reference, Pruefoptionen optionen)
    : data_(data), reference_(reference), optionen_(optionen),
      beobachtungsjahr_(LeadingInteger(GetAttrText(Kopf(data), "beobachtungsjahr"))) {}

// Looks the range up on first use and keeps it under the key and extra info joined by '|'. The
// returned reference stays valid while further ranges are added, because std::map does not move
// its entries; PruefeMesswerte keeps pointers on that ground.
const MessgroesseLimits& C_Pruefung::Grenzen(std::string_view key,
                                             std::string_view extraInfo) const {
    std::string schluessel = std::string(key) + '|' + std::string(extraInfo);
    auto found = grenzen_.find(schluessel);
    if (found == grenzen_.end()) {
        found =
            grenzen_
                .emplace(std::move(schluessel), GetMessgroesseLimits(reference_, key, extraInfo))
                .first;
    }
    return found->second;
}

// An empty text means the test passed and gives true, so callers can pass a test's result straight
// in. False comes only after storing a finding in the mode that ends there, and the caller must
// then return at once.
bool C_Pruefung::Melde(const Fundort& ort, std::optional<std::string> text) {
    if (!text) {
        return true;
    }
    befunde_.push_back({std::move(*text), ort});
    return !EndetBeimBefund();
}

bool C_Pruefung::Pruefe() {
    const bool kopfOhneBefund = PruefeKopf();
    if (!kopfOhneBefund && EndetBeimBefund()) {
        return false;
    }
    // PruefeMessstellen has to stand first: with the operands swapped, a finding in the header
    // would keep the stations from being checked when all findings are collected.
    return PruefeMessstellen() && kopfOhneBefund;
}

bool C_Pruefung::PruefeKopf() {
    const xmlNode* kopf = Kopf(data_);
    if (!kopf) {
        return false;
    }
    // The result comes from comparing the number of findings before and after, since in collecting
    // mode Melde returns true even for a finding. The station checks do the same.
    const auto anzahl = befunde_.size();

    const std::string version = ValueText(kopf, "schnittstellenversion");
    std::optional<std::string> versionsfehler;
    if (version.empty()) {
        versionsfehler = std::string(MessageText(message::kSchnittstellenversionFehlt));
    } else if (version != "1.0") {
        versionsfehler = FormatMessage(message::kSchnittstellenversionUngueltig, {version});
    }
    if (!Melde({}, versionsfehler)) {
        return false;
    }

    const std::string jahr = ValueText(kopf, "beobachtungsjahr");
    // The length test and the lower bound work together: "202x" has four characters but reads as
    // 202 and is refused, and so is "0999".
    const int jahreszahl = LeadingInteger(jahr);
    std::optional<std::string> jahresfehler;
    if (jahr.empty()) {
        jahresfehler = std::string(MessageText(message::kBeobachtungsjahrFehlt));
    } else if (jahr.size() != 4 || jahreszahl < 1000 || jahreszahl > optionen_.aktuellesJahr) {
        jahresfehler = FormatMessage(message::kBeobachtungsjahrUngueltig, {jahr});
    }
    if (!Melde({.feld = Feld::Beobachtungsjahr}, jahresfehler)) {
        return false;
    }

    for (const auto& pflicht : kPflichtfelder) {
        std::optional<std::string> fehlt;
        if (ValueText(kopf, FindKopfFeldLabel(pflicht.feld)->attribute).empty()) {
            fehlt = std::string(MessageText(pflicht.meldung));
        }
        if (!Melde({.feld = pflicht.feld}, fehlt)) {
            return false;
        }
    }
    return befunde_.size() == anzahl;
}

bool C_Pruefung::PruefeMessstellen() {
    const auto anzahl = befunde_.size();
    const auto stationen = Messstellen(data_);
    if (stationen.empty()) {
        // Without any station the result is false in both modes, so what Melde returns does not
        // matter here.
        Melde({}, std::string(MessageText(message::kKeineMessstelle)));
        return false;
    }
    // Worked out over all stations beforehand, because the first station of a shared code is
    // reported before the walk reaches the second.
    const std::set<const xmlNode*> geteilteKennzahlen = ErsteMitGleicherKennzahl(stationen);
    const xmlNode* kopf = Kopf(data_);
    for (xmlNode* station : stationen) {
        if (std::optional<std::string> ausserhalb = PruefeStelle(station, kopf)) {
            if (!Melde(Stationszelle(station), std::move(ausserhalb))) {
                return false;
            }
            continue; // what it holds is never exported
        }
        if (!Melde(Stationszelle(station), PruefeKennzahl(station))) {
            return false;
        }
        if (geteilteKennzahlen.contains(station) &&
            !Melde(Stationszelle(station),
                   std::string(MessageText(message::kMessstelleMehrfach)))) {
            return false;
        }
        // Collecting runs every part whatever the one before found.
        const auto weiter = [&](bool ohneBefund) { return ohneBefund || !EndetBeimBefund(); };
        // The order matters: PruefeMesspunkte fills einmessungen_ for this station, and the value
        // rows look their heights up there. When ending at the first finding, the && chain skips
        // the remaining parts.
        if (!(weiter(PruefeMesspunkte(station)) &&
              weiter(PruefeMesswerte(station, Liste::Monatswerte)) &&
              weiter(PruefeMesswerte(station, Liste::Tageswerte)) &&
              weiter(PruefeJahreswerte(station)))) {
            return false;
        }
    }
    return befunde_.size() == anzahl;
}

// Checks each measuring point's kind, free text, height and survey date, and builds the table of
// heights that PruefeMesswerte needs for the same station.
bool C_Pruefung::PruefeMesspunkte(xmlNode* station) {
    const auto anzahl = befunde_.size();
    // Heights of the previous station must not remain, or a value row could refer to a point that
    // its own station does not have.
    einmessungen_.clear();
    const auto punkte = StationRows(station, Liste::Messpunkte);
    // A survey date is reported at every point but the last that has it.
    std::map<std::string, std::size_t> letzterMitDatum;
    // A later index overwrites an earlier one. If points 0 and 2 share a date, the map holds 2, so
    // point 0 is reported below and point 2 is not. Invalid dates are left out.
    for (std::size_t index = 0; index < punkte.size(); ++index) {
        if (std::string datum = ValueText(punkte[index], "gem_am"); CheckDate(datum)) {
            letzterMitDatum[datum] = index;
        }
    }
    for (std::size_t index = 0; index < punkte.size(); ++index) {
        xmlNode* mp = punkte[index];
        const auto zelle = [&](const char* attribut) {
            return Fundort{.liste = Liste::Messpunkte,
                           .messstelleId = ElementId(station),
                           .zeileId = ElementId(mp),
                           .attribut = attribut};
        };

        const std::string art = ValueText(mp, "art");
        std::optional<std::string> artfehler;
        if (art.empty()) {
            artfehler = std::string(MessageText(message::kMesspunktArtFehlt));
        } else if (!FindReferenceRow(reference_, "Messpunktart", art)) {
            artfehler = FormatMessage(message::kMesspunktArtUngueltig, {art});
        }
        if (!Melde(zelle("art"), artfehler)) {
            return false;
        }

        std::optional<std::string> sonstiges;
        // The free text is refused for other kinds but not demanded for this one: an empty
        // art_text passes.
        if (art != kSonstiges && !ValueText(mp, "art_text").empty()) {
            sonstiges = std::string(MessageText(message::kSonstigesNurBeiSonstiges));
        }
        if (!Melde(zelle("art_text"), sonstiges)) {
            return false;
        }

        std::optional<double> hoehe;
        if (!Melde(zelle("hoehe"), PruefeHoehe(mp, hoehe))) {
            return false;
        }
        std::string datum;
        std::optional<std::string> einmessfehler = PruefeEinmessung(mp, datum);
        // The entry exists whenever this is reached: no error means the date passed CheckDate, and
        // the first loop entered it under the same text.
        if (!einmessfehler && letzterMitDatum.at(datum) > index) {
            einmessfehler = std::string(MessageText(message::kEinmessungMehrfach));
        }
        if (!Melde(zelle("gem_am"), einmessfehler)) {
            return false;
        }
        // Of equal heights the later measuring point counts.
        if (hoehe && !datum.empty()) {
            // A point whose date was reported as repeated or too late is still entered when
            // findings are collected, so value rows naming its height are compared with its date
            // instead of being reported as having no such point.
            einmessungen_[*hoehe] = datum;
        }
    }
    return befunde_.size() == anzahl;
}

// hoehe is set only for a valid height. Otherwise it stays empty and the caller leaves the point
// out of the table.
std::optional<std::string> C_Pruefung::PruefeHoehe(xmlNode* mp, std::optional<double>& hoehe) {
    const std::string text = ValueText(mp, "hoehe");
    if (text.empty()) {
        return std::string(MessageText(message::kMesspunktFehlt));
    }
    const MessgroesseLimits& limits = Grenzen("mph");
    const std::optional<std::string> gespeichert = CheckedValue(text, limits);
    if (!gespeichert) {
        return Bereichsmeldung(message::kMesspunktAusserhalb, text, limits);
    }
    Normalisiere(mp, "hoehe", *gespeichert);
    // The table holds the height as stored, which is what the value rows refer to.
    hoehe = NumberOf(*gespeichert);
    return std::nullopt;
}

std::optional<std::string> C_Pruefung::PruefeEinmessung(const xmlNode* mp,
                                                        std::string& datum) const {
    std::string text = ValueText(mp, "gem_am");
    if (text.empty()) {
        return std::string(MessageText(message::kEinmessungFehlt));
    }
    if (!CheckDate(text)) {
        return FormatMessage(message::kEinmessungUngueltig, {text});
    }
    // Handed out before the year is tested, so the caller receives a valid date even when it is
    // reported as too late. A missing or invalid date leaves datum as it was.
    datum = text;
    // The year starts at index 6 of DD.MM.YYYY: "05.03.2019" gives 2019. A survey within the
    // observation year itself passes.
    if (LeadingInteger(std::string_view(datum).substr(6)) > beobachtungsjahr_) {
        return std::string(MessageText(message::kEinmessungNachJahr));
    }
    return std::nullopt;
}

// Checks the monthly or the daily rows of a station in one loop. It must follow PruefeMesspunkte
// for the same station, since heights are looked up in the table built there.
bool C_Pruefung::PruefeMesswerte(xmlNode* station, Liste art) {
    const auto anzahl = befunde_.size();
    const bool taeglich = art == Liste::Tageswerte;
    const auto zeilen = StationRows(station, taeglich ? Liste::Tageswerte : Liste::Monatswerte);
    const auto messgroessen = MessgroessenOfObjektart(reference_, ObjektartOfMessstelle(station));
    // The attribute and the range of each column, read once for all rows.
    std::vector<std::string> schluessel;
    std::vector<const MessgroesseLimits*> grenzen;
    for (const xmlNode* messgroesse : messgroessen) {
        schluessel.push_back(GetAttrText(messgroesse, "Attr"));
        // schluessel and grenzen run parallel to messgroessen, so one index serves all three.
        grenzen.push_back(&Grenzen(schluessel.back()));
    }
    const auto tage = taeglich ? ZaehleTage(zeilen) : std::map<Tagesschluessel, int>();

    std::map<int, int> monate; // how many monthly rows name each month
    for (const xmlNode* mw : taeglich ? std::vector<xmlNode*>() : zeilen) {
        ++monate[RowMonth(mw)];
    }

    for (xmlNode* mw : zeilen) {
        const auto vorDerZeile = befunde_.size();
        const int monat = RowMonth(mw);
        // A monthly value stands for the whole month, so its day is the last possible one.
        const int tag = taeglich ? RowDay(mw) : 31;
        const auto zelle = [&](const std::string& attribut) {
            return Wertzelle(station, mw, taeglich, attribut);
        };
        const std::string datumsspalte = taeglich ? "t" : "m";
        // A day or month that is no number reads as 0, which no date has.
        const std::optional<std::string> gueltig = CanonicalDate(tag, monat, beobachtungsjahr_);
        // Without a canonical date the parts are joined as plain numbers, such as 31.2.2020 for
        // month 2. Only monthly rows go on with such a text; a daily row is reported and left
        // below.
        std::string datum =
            gueltig ? *gueltig : FormatText("%d.%d.%d", {tag, monat, beobachtungsjahr_});
        if (taeglich) {
            if (!gueltig) {
                // Shows day and month as the row holds them, since an unreadable one would appear
                // as 0 in datum.
                const auto roh = FormatText("%s.%s.", {ValueText(mw, "t"), ValueText(mw, "m")});
                if (!Melde(zelle(datumsspalte), FormatMessage(message::kDatumUngueltig, {roh}))) {
                    return false;
                }
                // Without a date the row's values cannot be compared with a survey date.
                continue;
            }
            // Reported at every row that shares the day, unlike a repeated survey date, which
            // spares the last point.
            if (tage.at({mw->parent, monat, tag}) > 1 &&
                !Melde(zelle(datumsspalte), FormatMessage(message::kDatumMehrfach, {datum}))) {
                return false;
            }
        }
        const std::string zeitpunkt =
            taeglich ? datum : FormatText("%s %d", {Monatsname(monat), beobachtungsjahr_});

        bool hatWert = false;
        // The quantity after the measuring point's height, where a missing value is typed.
        std::optional<std::size_t> nachDerHoehe;
        for (std::size_t i = 0; i < messgroessen.size(); ++i) {
            const std::string& key = schluessel[i];
            const std::string wert = ValueText(mw, key);
            if (wert.empty()) {
                continue;
            }
            std::optional<std::string> fehler;
            if (key == "mph") {
                // The height is not itself a measured value, so it leaves hatWert false; a row
                // with nothing but a height still counts as lacking a value.
                nachDerHoehe = i + 1;
                fehler = PruefeMesspunktDesWertes(wert, datum, zeitpunkt);
            } else {
                // Set before the value is tested, so a row whose only value is out of range is not
                // also reported as empty.
                hatWert = true;
                fehler = PruefeMesswert(mw, messgroessen[i], key, wert, *grenzen[i]);
            }
            if (!Melde(zelle(key), fehler)) {
                return false;
            }
        }

        std::optional<std::string> fehlt;
        std::size_t leer = 0;
        if (!hatWert && taeglich) {
            leer = !schluessel.empty() && schluessel.front() == "mph" ? 1 : 0;
            fehlt = FormatMessage(message::kTageswertFehlt, {datum});
        } else if (!hatWert && nachDerHoehe) {
            // A month with a measuring point but no value; an empty month passes.
            leer = *nachDerHoehe;
            fehlt = FormatMessage(message::kMonatswertFehlt, {Monatsname(monat)});
        }
        // leer can lie past the last column, for instance 3 when the height is the third of three.
        // The finding then goes to the day or month cell.
        if (fehlt &&
            !Melde(zelle(leer < schluessel.size() ? schluessel[leer] : datumsspalte), fehlt)) {
            return false;
        }
        // A month that cannot be, or one given twice, would be exported as it stands; it is
        // reported only where the row's own tests found nothing.
        if (!taeglich && befunde_.size() == vorDerZeile &&
            !Melde(zelle(datumsspalte), PruefeMonat(mw, monate))) {
            return false;
        }
    }
    return befunde_.size() == anzahl;
}

std::optional<std::string> C_Pruefung::PruefeMonat(const xmlNode* mw,
                                                   const std::map<int, int>& monate) const {
    const int monat = RowMonth(mw);
    if (monat < 1 || monat > 12) {
        return FormatMessage(message::kMonatUngueltig, {ValueText(mw, "m")});
    }
    // PruefeMesswerte has counted every monthly row, so the month is in the map. Each row of a
    // repeated month gets this message.
    if (monate.at(monat) > 1) {
        return FormatMessage(message::kMonatMehrfach, {Monatsname(monat)});
    }
    return std::nullopt;
}

// Tests in turn that the height is in range, belongs to a point of this station, and was surveyed
// by the row's date. The row's height is only read, not rewritten.
std::optional<std::string>
C_Pruefung::PruefeMesspunktDesWertes(const std::string& hoehe, const std::string& datum,
                                     const std::string& zeitpunkt) const {
    const MessgroesseLimits& limits = Grenzen("mph");
    double zahl = 0.0;
    if (!CheckNumberRange(hoehe, zahl, limits.minimum, limits.maximum)) {
        return Bereichsmeldung(message::kMesspunktAusserhalb, hoehe, limits);
    }
    // The numbers are compared exactly, so the row must give the very height that PruefeMesspunkte
    // stored; a nearby one counts as unknown.
    const auto einmessung = einmessungen_.find(zahl);
    if (einmessung == einmessungen_.end()) {
        return FormatMessage(message::kMesspunktUngueltig, {hoehe});
    }
    // The same day passes. As a monthly row counts as day 31, a survey on 15.03.2020 still covers
    // the row for March 2020.
    if (CompareDates(datum, einmessung->second) < 0) {
        return FormatMessage(message::kDatumVorEinmessung, {zeitpunkt, einmessung->second, hoehe});
    }
    return std::nullopt;
}

std::optional<std::string> C_Pruefung::PruefeMesswert(xmlNode* mw, const xmlNode* messgroesse,
                                                      const std::string& key,
                                                      const std::string& wert,
                                                      const MessgroesseLimits& limits) {
    const std::optional<std::string> gespeichert = CheckedValue(wert, limits);
    if (!gespeichert) {
        return Bereichsmeldung(message::kMesswertAusserhalb, wert, limits,
                               GetAttrText(messgroesse, "Text"));
    }
    Normalisiere(mw, key, *gespeichert);
    return std::nullopt;
}

bool C_Pruefung::PruefeJahreswerte(xmlNode* station) {
    const xmlNode* messgroesse = EntnahmeMessgroesse(reference_, ObjektartOfMessstelle(station));
    // An object kind without a withdrawal quantity has no totals to check and passes.
    if (!messgroesse) {
        return true;
    }
    const auto anzahl = befunde_.size();
    const std::string key = GetAttrText(messgroesse, "Attr");
    // The totals are the first mw of each container that carries the quantity.
    const auto mitWert = [&](std::string_view behaelter) -> xmlNode* {
        // Presence of the attribute decides, not its content: a first row with an empty total is
        // taken even if a later row holds a number.
        for (xmlNode* mw : StationRows(station, behaelter)) {
            if (HasAttr(mw, key)) {
                return mw;
            }
        }
        return nullptr;
    };
    xmlNode* jahr = mitWert("jahreswerte");
    xmlNode* maximum = mitWert("max_tageswerte");

    if (!Melde(Stationszelle(station, Feld::Jahresentnahme),
               PruefeJahreswert(jahr, messgroesse, "")) ||
        !Melde(Stationszelle(station, Feld::MaxTagesentnahme),
               PruefeJahreswert(maximum, messgroesse, "max_tageswerte")) ||
        !Melde(Stationszelle(station, Feld::MaxTag), PruefeMaxTag(maximum, key))) {
        return false;
    }
    return befunde_.size() == anzahl;
}

// An empty total passes. extraInfo selects the range, so the annual total and the highest daily
// total of the same quantity can have different limits.
std::optional<std::string> C_Pruefung::PruefeJahreswert(xmlNode* mw, const xmlNode* messgroesse,
                                                        std::string_view extraInfo) {
    const std::string key = GetAttrText(messgroesse, "Attr");
    const std::string wert = ValueText(mw, key);
    if (wert.empty()) {
        return std::nullopt;
    }
    const MessgroesseLimits& limits = Grenzen(key, extraInfo);
    if (const std::optional<std::string> gespeichert = CheckedValue(wert, limits)) {
        Normalisiere(mw, key, *gespeichert);
        return std::nullopt;
    }
    std::string name;
    if (optionen_.beschriftungDerJahresfelder) {
        name = AnnualValueLabel(messgroesse, extraInfo.empty() ? "jahreswerte" : extraInfo);
    }
    // Used when labels are switched off and also when the label lookup gives nothing.
    if (name.empty()) {
        name = GetAttrText(messgroesse, "Text");
    }
    return Bereichsmeldung(message::kMesswertAusserhalb, wert, limits, name);
}

std::optional<std::string> C_Pruefung::PruefeMaxTag(const xmlNode* mw,
                                                    const std::string& key) const {
    if (!mw) {
        return std::nullopt;
    }
    const std::string tag = ValueText(mw, "t");
    const std::string monat = ValueText(mw, "m");
    // The day may be missing only together with the total: a total without a date is reported, and
    // a date without a total is still checked.
    if (ValueText(mw, key).empty() && tag.empty() && monat.empty()) {
        return std::nullopt;
    }
    std::string datum = FormatText("%d.%d.%d", {RowDay(mw), RowMonth(mw), beobachtungsjahr_});
    if (CheckDate(datum)) {
        return std::nullopt;
    }
    // With neither day nor month the message gets an empty text instead of a lone dot.
    const std::string gezeigt =
        tag.empty() && monat.empty() ? std::string() : FormatText("%s.%s", {tag, monat});
    return FormatMessage(message::kDatumUngueltig, {gezeigt});
}

// Falls back to the number where the reference data has no name, so a month such as 13 can still
// be shown in a message.
std::string C_Pruefung::Monatsname(int monat) const {
    const std::string name = MonthName(reference_, monat);
    return name.empty() ? std::to_string(monat) : name;
}

ExportVorpruefung C_Pruefung::PruefeExport(bool mitTageswerten) const {
    std::string mit;
    std::string ohne;
    for (xmlNode* station : Messstellen(data_)) {
        std::string kennzahl = GetAttrText(station, "kennzahl");
        // Puts the code into its display form in place, in the local copy; the document keeps its
        // text.
        FormatKennzahl(kennzahl);
        const std::string zeile =
            FormatText("\t%s    %s\n", {kennzahl, GetAttrText(station, "name")});
        (HatMesswerte(station, mitTageswerten) ? mit : ohne) += zeile;
    }
    // The default result lets the export go ahead without a question. A document without stations
    // ends here as well.
    if (ohne.empty()) {
        return {};
    }
    // Tested after the case above, so at this point there are stations and none of them has a
    // value to export.
    if (mit.empty()) {
        return {ExportVorpruefung::Ergebnis::KeineMesswerte,
                std::string(MessageText(message::kKeineMessdaten)), ohne};
    }
    return {ExportVorpruefung::Ergebnis::Nachfragen,
            FormatMessage(message::kExportOhneMesswerteFragen, {mit, ohne}), ohne};
}

} // namespace tavir
