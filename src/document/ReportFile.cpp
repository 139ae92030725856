/*
 * Builds a new report and decides whether an opened document is one. Both sides rest on the same
 * marks: the root's name and AppInfo, an AppVersion, and a kopf with interface version and object
 * kind. What BuildNewReport writes must therefore stay within what AcceptReport demands, and a
 * changed default needs the matching check changed too.
 */
#include "document/ReportFile.h"

#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

struct KopfDefault {
    const char* attribute;
    const char* value;
};
// The header attributes that a new report carries from the start.
constexpr KopfDefault kKopfDefaults[] = {{"schnittstellenversion", "1.0"}, {"objektart", "WVA"}};

} // namespace

void BuildNewReport(XmlDocument& document, std::string_view programVersion) {
    document.Clear();
    xmlNode* root = AppendElement(document, "quantitative_messdaten");
    SetAttr(root, "AppInfo", MessageText(message::kAppInfoText));
    SetAttr(root, "AppVersion", programVersion);
    xmlNode* kopf = AppendElement(root, "kopf");
    for (const auto& entry : kKopfDefaults) {
        SetAttr(kopf, entry.attribute, entry.value);
    }
    RenumberIds(document);
}

std::string AcceptReport(XmlDocument& document, std::string_view programVersion) {
    xmlNode* root = document.Root();
    // A root of the right name that lies in a namespace is refused as well.
    if (!root || root->ns || ElementName(root) != "quantitative_messdaten" ||
        GetAttrText(root, "AppInfo") != MessageText(message::kAppInfoText)) {
        return FormatMessage(message::kFileFormatInvalid);
    }
    const std::string fileVersion = GetAttrText(root, "AppVersion");
    if (fileVersion.empty()) {
        return FormatMessage(message::kFileFormatInvalid);
    }
    // Only a newer file is refused: program 2.1 rejects a file of 2.3 but takes one of 2.1 or 2.0.
    if (LeadingDecimal(programVersion) < LeadingDecimal(fileVersion)) {
        return FormatMessage(message::kNewerProgramVersion,
                             {fileVersion, programVersion, fileVersion});
    }
    // This happens before kopf is checked, so a document refused further down may already carry
    // the new version.
    SetAttr(root, "AppVersion", programVersion);

    const xmlNode* kopf = FirstChildElement(root, "kopf");
    if (!kopf) {
        return FormatMessage(message::kFileFormatInvalid);
    }
    const std::string schnittstellenversion = GetAttrText(kopf, "schnittstellenversion");
    if (schnittstellenversion.empty()) {
        return FormatMessage(message::kSchnittstellenversionFehlt);
    }
    // Compared as text, so "1" or "1.00" is refused too.
    if (schnittstellenversion != "1.0") {
        return FormatMessage(message::kSchnittstellenversionUngueltig, {schnittstellenversion});
    }
    const std::string objektart = GetAttrText(kopf, "objektart");
    if (objektart.empty()) {
        return FormatMessage(message::kObjektartFehlt);
    }
    if (objektart != "WVA") {
        return FormatMessage(message::kObjektartUngueltig, {objektart});
    }
    return {};
}

} // namespace tavir
