/*
 * Turns the entries of a file's check into output, either as plain lines for a log or as JSON
 * objects. Both forms walk the same entries in their order and return text without printing it.
 * The plain form folds and escapes line breaks itself, while the JSON form leaves all escaping to
 * JsonString and so keeps a message unchanged.
 */
#include "batch/PruefAusgabe.h"

#include "batch/JsonText.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"

namespace tavir {
namespace {

std::string Art(PruefEintrag::Art art) {
    switch (art) {
    case PruefEintrag::Art::Befund:
        return "befund";
    case PruefEintrag::Art::Bestanden:
        return "bestanden";
    case PruefEintrag::Art::Hinweis:
        return "hinweis";
    // Any kind not named above is reported as refused.
    default:
        return "abgelehnt";
    }
}

void AddMember(std::string& json, std::string_view key, const std::string& text) {
    if (!text.empty()) {
        // More than the opening brace means a member is already there, so a comma must come first.
        // An empty text adds neither member nor comma.
        if (json.size() > 1) {
            json += ',';
        }
        json += JsonString(key);
        json += ':';
        json += JsonString(text);
    }
}

std::string OrtJson(const FundortTeile& ort) {
    if (ort.bereich.empty()) {
        return "null";
    }
    std::string json = "{";
    AddMember(json, "bereich", ort.bereich);
    AddMember(json, "gruppe", ort.gruppe);
    AddMember(json, "feld", ort.feld);
    // The comma can stand unconditionally because bereich is not empty here and has already been
    // written. Numbers from 1 up count as a station; 0 or less leaves the member out.
    if (ort.messstelle > 0) {
        json += ",\"messstelle\":" + std::to_string(ort.messstelle);
    }
    AddMember(json, "kennzahl", ort.kennzahl);
    AddMember(json, "zeile", ort.zeile);
    AddMember(json, "spalte", ort.spalte);
    return json + '}';
}

} // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        // Blanks before the break go, then the breaks and blanks after it, and one blank takes
        // their place: "a  \n\n b" becomes "a b". A break at the very end still leaves a blank.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == ' ')) {
            ++i;
        }
        line += ' ';
    }
    return line;
}

std::string Visible(std::string_view text) {
    std::string visible;
    for (const char c : text) {
        switch (c) {
        case '\r':
            visible += "\\r";
            break;
        case '\t':
            visible += "\\t";
            break;
        case '\n':
            visible += "\\n";
            break;
        default:
            visible += c;
        }
    }
    return visible;
}

std::string PruefZeilen(std::string_view file, const DateiErgebnis& ergebnis) {
    std::string lines;
    const std::string datei = Visible(file);
    for (const PruefEintrag& eintrag : ergebnis.eintraege) {
        const std::string ort = Visible(FundortText(eintrag.ort));
        const std::string art = eintrag.art == PruefEintrag::Art::Hinweis
                                    ? std::string(MessageText(message::kHinweis)) + ": "
                                    : std::string();
        // OneLine has to run before Visible, which would turn the line feeds into visible "\n" and
        // leave OneLine nothing to fold.
        lines += datei + ": " + (ort.empty() ? std::string() : ort + ": ") + art +
                 Visible(OneLine(eintrag.meldung)) + '\n';
    }
    return lines;
}

std::string PruefJson(std::string_view file, const DateiErgebnis& ergebnis, bool first) {
    std::string json;
    for (const PruefEintrag& eintrag : ergebnis.eintraege) {
        // Only the first object of the whole array goes without a separator. Without entries the
        // result is empty, so the caller's next file is then still the first.
        json += first ? "" : ",\n";
        first = false;
        json += "{\"datei\":" + JsonString(file) + ",\"art\":" + JsonString(Art(eintrag.art)) +
                ",\"meldung\":" + JsonString(eintrag.meldung) + ",\"ort\":" + OrtJson(eintrag.ort) +
                '}';
    }
    return json;
}

} // namespace tavir
