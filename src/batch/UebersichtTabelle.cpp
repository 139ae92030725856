#include "batch/UebersichtTabelle.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tavir {
namespace {

// Every quantity of the reference data is stored with two decimals.
constexpr int kMengeNachkommastellen = 2;

using Zelle = UebersichtZelle;

Zelle Text(std::string text) {
    return {.text = std::move(text)};
}

// An amount the check takes as a number cell; any other text stays text, so nothing is hidden,
// and nothing but a finite number becomes a number cell.
Zelle Menge(const UebersichtMenge& menge) {
    if (!menge.zahl || !std::isfinite(*menge.zahl)) {
        return Text(menge.text);
    }
    return {.zahl = menge.zahl, .nachkommastellen = kMengeNachkommastellen};
}

Zelle Anzahl(int count) {
    return {.zahl = count};
}

// A year of digits only is a number; anything else shows as written.
Zelle Jahr(const std::string& jahr) {
    const bool digits =
        !jahr.empty() && jahr.size() <= 4 &&
        std::all_of(jahr.begin(), jahr.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? Anzahl(LeadingInteger(jahr)) : Text(jahr);
}

// A count of a file that was read; nothing for one that was not.
Zelle Gezaehlt(const UebersichtZeile& zeile, int count) {
    return zeile.meldung.empty() ? Anzahl(count) : Text({});
}

struct Spalte {
    int titel; // message number of the header
    double breite;
    Zelle (*wert)(const UebersichtZeile&);
};

// A file that was not read shows its name and why; its other cells stay empty.
constexpr Spalte kSpalten[] = {
    {message::kUebersichtDatei, 28, [](const UebersichtZeile& z) { return Text(z.datei); }},
    {message::kUebersichtBeobachtungsjahr, 16,
     [](const UebersichtZeile& z) { return Jahr(z.beobachtungsjahr); }},
    {message::kUebersichtBetreiber, 28, [](const UebersichtZeile& z) { return Text(z.betreiber); }},
    {message::kUebersichtKennzahl, 17, [](const UebersichtZeile& z) { return Text(z.kennzahl); }},
    {message::kUebersichtName, 28, [](const UebersichtZeile& z) { return Text(z.name); }},
    {message::kUebersichtObjektart, 10,
     [](const UebersichtZeile& z) { return z.objektart ? Anzahl(z.objektart) : Text({}); }},
    {message::kUebersichtJahresentnahme, 22,
     [](const UebersichtZeile& z) { return Menge(z.jahresentnahme); }},
    {message::kUebersichtSummeMonatswerte, 26,
     [](const UebersichtZeile& z) { return Menge(z.summeMonatswerte); }},
    {message::kUebersichtBefunde, 9,
     [](const UebersichtZeile& z) { return Gezaehlt(z, z.befunde); }},
    {message::kUebersichtHinweise, 9,
     [](const UebersichtZeile& z) { return Gezaehlt(z, z.hinweise); }},
    {message::kUebersichtMeldung, 50, [](const UebersichtZeile& z) { return Text(z.meldung); }},
};

// A spreadsheet asked to split at tab, comma and semicolon alike (LibreOffice's default) splits
// every unquoted field at each of them; a quoted one it reads whole, a number still as a number.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string CsvNumber(const Zelle& zelle) {
    std::string text = FormatText("%.*f", {Fixed{zelle.nachkommastellen, *zelle.zahl}});
    DecimalToComma(text);
    return text.find(',') == std::string::npos ? text : Quoted(text);
}

// Cell text that begins like a formula, also after blanks that the spreadsheet trims, would be
// computed on opening; so would one after a tab or a carriage return.
bool LooksLikeFormula(std::string_view text) {
    if (!text.empty() && (text.front() == '\t' || text.front() == '\r')) {
        return true;
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos &&
           std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

std::string CsvText(std::string text) {
    if (LooksLikeFormula(text)) {
        text.insert(0, 1, '\'');
    }
    return text.find_first_of(";,\t\"\r\n") == std::string::npos ? text : Quoted(text);
}

void AppendCsvLine(std::string& csv, const std::vector<Zelle>& zellen) {
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        if (i > 0) {
            csv += ';';
        }
        csv += zellen[i].zahl ? CsvNumber(zellen[i]) : CsvText(zellen[i].text);
    }
    csv += "\r\n";
}

} // namespace

std::vector<UebersichtSpalte> UebersichtSpalten() {
    std::vector<UebersichtSpalte> spalten;
    for (const Spalte& spalte : kSpalten) {
        spalten.push_back({std::string(MessageText(spalte.titel)), spalte.breite});
    }
    return spalten;
}

std::vector<UebersichtZelle> UebersichtZellen(const UebersichtZeile& zeile) {
    std::vector<UebersichtZelle> zellen;
    for (const Spalte& spalte : kSpalten) {
        zellen.push_back(spalte.wert(zeile));
    }
    return zellen;
}

std::string UebersichtCsv(const std::vector<UebersichtZeile>& zeilen) {
    std::string csv = "\xEF\xBB\xBF";
    std::vector<Zelle> titel;
    for (UebersichtSpalte& spalte : UebersichtSpalten()) {
        titel.push_back(Text(std::move(spalte.titel)));
    }
    AppendCsvLine(csv, titel);
    for (const UebersichtZeile& zeile : zeilen) {
        AppendCsvLine(csv, UebersichtZellen(zeile));
    }
    return csv;
}

} // namespace tavir
