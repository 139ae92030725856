#include "document/FolgejahrVorlage.h"

#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReportRows.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace tavir {
namespace {

// What a template leaves out of a station: its values of every kind.
bool IsWertbehaelter(std::string_view name) {
    constexpr std::string_view behaelter[] = {"monatswerte", "tageswerte", "jahreswerte",
                                              "max_tageswerte"};
    return std::find(std::begin(behaelter), std::end(behaelter), name) != std::end(behaelter);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The year after a four-digit year, or nothing when the text is none or the next has five digits.
std::optional<std::string> Folgejahr(std::string_view jahr) {
    if (jahr.size() != 4 || jahr.front() == '0' ||
        !std::all_of(jahr.begin(), jahr.end(), IsDigit) || jahr == "9999") {
        return std::nullopt;
    }
    return std::to_string(std::stoi(std::string(jahr)) + 1);
}

} // namespace

std::string BetreffFuerJahr(std::string_view betreff, std::string_view altesJahr,
                            std::string_view neuesJahr) {
    std::string result;
    result.reserve(betreff.size());
    std::size_t position = 0;
    while (position < betreff.size()) {
        if (!IsDigit(betreff[position])) {
            result += betreff[position++];
            continue;
        }
        const auto ende = std::find_if_not(betreff.begin() + static_cast<std::ptrdiff_t>(position),
                                           betreff.end(), IsDigit);
        const std::string_view zahl =
            betreff.substr(position, static_cast<std::size_t>(ende - betreff.begin()) - position);
        result += zahl == altesJahr ? neuesJahr : zahl;
        position += zahl.size();
    }
    return result;
}

std::string BuildFolgejahrVorlage(const XmlDocument& report, XmlDocument& vorlage) {
    const xmlNode* kopf = Kopf(report);
    if (!kopf) {
        return FormatMessage(message::kFileFormatInvalid);
    }
    const std::string jahr = GetAttrText(kopf, "beobachtungsjahr");
    if (jahr.empty()) {
        return FormatMessage(message::kJahrFehlt);
    }
    const std::optional<std::string> folgejahr = Folgejahr(jahr);
    if (!folgejahr) {
        return FormatMessage(message::kJahrUngueltig, {jahr});
    }

    XmlDocPtr copy(xmlCopyDoc(report.get(), 1));
    if (!copy) {
        ThrowLastXmlError("Das Dokument konnte nicht kopiert werden.");
    }
    XmlDocument result;
    result.Replace(std::move(copy));
    xmlNode* neuerKopf = Kopf(result);
    SetAttr(neuerKopf, "beobachtungsjahr", *folgejahr);
    if (const std::string betreff = GetAttrText(neuerKopf, "betreff"); !betreff.empty()) {
        SetAttr(neuerKopf, "betreff", BetreffFuerJahr(betreff, jahr, *folgejahr));
    }
    for (const xmlNode* station : ChildElements(neuerKopf)) {
        if (ElementName(station) != "messstelle") {
            continue;
        }
        for (xmlNode* child : ChildElements(station)) {
            if (IsWertbehaelter(ElementName(child))) {
                RemoveElement(child);
            }
        }
    }
    RemoveEmptyAttributes(result);
    vorlage.Swap(result);
    return {};
}

} // namespace tavir
