/*
 * Builds the skeleton of a new report and decides whether an opened one may be used. Both
 * functions rely on the same AppInfo text and element names, so a change to what the first writes
 * needs the same change in the checks of the second. AcceptReport works from the root down to kopf
 * and stops at the first rule that fails, returning its message.
 */
#include "document/ReportFile.h"

#include "document/ElementIds.h"
#include "document/Messages.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

constexpr int kAppInfoText = 103;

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
    SetAttr(root, "AppInfo", MessageText(kAppInfoText));
    SetAttr(root, "AppVersion", programVersion);
    xmlNode* kopf = AppendElement(root, "kopf");
    for (const auto& entry : kKopfDefaults) {
        SetAttr(kopf, entry.attribute, entry.value);
    }
    RenumberIds(document);
}

std::string AcceptReport(XmlDocument& document, std::string_view programVersion) {
    xmlNode* root = document.Root();
    // A root in a namespace is refused even if its name matches.
    if (!root || root->ns || ElementName(root) != "quantitative_messdaten" ||
        GetAttrText(root, "AppInfo") != MessageText(kAppInfoText)) {
        return FormatMessage(202);
    }
    const std::string fileVersion = GetAttrText(root, "AppVersion");
    if (fileVersion.empty()) {
        return FormatMessage(202);
    }
    // Only the leading decimal of each version counts: "2.5.3" reads as 2.5, so program 2.5.1
    // still accepts that file, while 2.4 does not.
    if (LeadingDecimal(programVersion) < LeadingDecimal(fileVersion)) {
        return FormatMessage(215, {fileVersion, programVersion, fileVersion});
    }
    // Written before kopf is checked, so a failure below leaves the document already changed.
    SetAttr(root, "AppVersion", programVersion);

    const xmlNode* kopf = FirstChildElement(root, "kopf");
    if (!kopf) {
        return FormatMessage(202);
    }
    const std::string schnittstellenversion = GetAttrText(kopf, "schnittstellenversion");
    if (schnittstellenversion.empty()) {
        return FormatMessage(1014);
    }
    if (schnittstellenversion != "1.0") {
        return FormatMessage(1015, {schnittstellenversion});
    }
    const std::string objektart = GetAttrText(kopf, "objektart");
    if (objektart.empty()) {
        return FormatMessage(1016);
    }
    if (objektart != "WVA") {
        return FormatMessage(1017, {objektart});
    }
    return {};
}

} // namespace tavir
