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
    // These tests also keep std::stoi from throwing. "2004" gives "2005", while "204", "0999" and
    // "9999" give nothing.
    if (jahr.size() != 4 || jahr.front() == '0' ||
        !std::all_of(jahr.begin(), jahr.end(), IsDigit) || jahr == "9999") {
        return std::nullopt;
    }
    return std::to_string(std::stoi(std::string(jahr)) + 1);
}

constexpr const char* kCopyFailed = "Das Dokument konnte nicht kopiert werden.";

// A copy of node with its attributes but without its children, added as the last child of
// parent; nullptr when it was a text node that joined the one before it.
xmlNode* AddShallowCopy(xmlNode* node, xmlNode* parent) {
    xmlNode* copied = xmlDocCopyNode(node, parent->doc, 2);
    xmlNode* added = copied ? xmlAddChild(parent, copied) : nullptr;
    if (!added) {
        xmlFreeNode(copied);
        ThrowLastXmlError(kCopyFailed);
    }
    return added == copied ? copied : nullptr;
}

// Copies the children of from below to, leaving out the values of the stations in kopf (and the
// document type, which the copy of the document has already).
void CopyChildrenWithoutValues(const xmlNode* from, xmlNode* to, const xmlNode* kopf) {
    const bool station = from->parent == kopf && ElementName(from) == "messstelle";
    for (xmlNode* child = from->children; child; child = child->next) {
        if (child->type == XML_DTD_NODE ||
            (station && child->type == XML_ELEMENT_NODE && IsWertbehaelter(ElementName(child)))) {
            continue;
        }
        if (xmlNode* copied = AddShallowCopy(child, to)) {
            CopyChildrenWithoutValues(child, copied, kopf);
        }
    }
}

// The report copied without the values of its stations, which the template would drop again at
// once: a template of a large report takes little more memory than the report.
XmlDocPtr CopyWithoutValues(const XmlDocument& report, const xmlNode* kopf) {
    XmlDocPtr copy(xmlCopyDoc(report.get(), 0)); // the document's own properties only
    if (!copy) {
        ThrowLastXmlError(kCopyFailed);
    }
    if (report.get()->intSubset) {
        xmlDtd* dtd = xmlCopyDtd(report.get()->intSubset);
        if (!dtd) {
            ThrowLastXmlError(kCopyFailed);
        }
        dtd->doc = copy.get();
        dtd->parent = copy.get();
        copy->intSubset = dtd;
        copy->children = copy->last = reinterpret_cast<xmlNode*>(dtd);
    }
    CopyChildrenWithoutValues(reinterpret_cast<const xmlNode*>(report.get()),
                              reinterpret_cast<xmlNode*>(copy.get()), kopf);
    return copy;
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
        // Takes the whole run of digits, so that only complete numbers are compared: for 2004 to
        // 2005, "Bericht 2004, Nr. 12004" becomes "Bericht 2005, Nr. 12004".
        const auto ende = std::find_if_not(betreff.begin() + static_cast<std::ptrdiff_t>(position),
                                           betreff.end(), IsDigit);
        const std::string_view zahl =
            betreff.substr(position, static_cast<std::size_t>(ende - betreff.begin()) - position);
        // The comparison is by text. An empty old year matches nothing, since a run has at least
        // one digit.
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

    XmlDocument result;
    result.Replace(CopyWithoutValues(report, kopf));
    xmlNode* neuerKopf = Kopf(result);
    SetAttr(neuerKopf, "beobachtungsjahr", *folgejahr);
    if (const std::string betreff = GetAttrText(neuerKopf, "betreff"); !betreff.empty()) {
        SetAttr(neuerKopf, "betreff", BetreffFuerJahr(betreff, jahr, *folgejahr));
    }
    RemoveEmptyAttributes(result);
    vorlage.Swap(result);
    return {};
}

} // namespace tavir
