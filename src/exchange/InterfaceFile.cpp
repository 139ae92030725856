#include "exchange/InterfaceFile.h"

#include "document/ElementIds.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "document/XsltStylesheet.h"
#include "exchange/ExportFunctions.h"
#include "exchange/Stylesheets.h"

#include <array>
#include <string>

namespace tavir {
namespace {

constexpr int kAppInfoText = 103;

const XsltStylesheet& Stylesheet(int number) {
    RegisterExportFunctions();
    return XsltStylesheet::Get(std::to_string(number), EmbeddedStylesheet(number));
}

// The values of the result are text that is written unescaped: the document is only fit to be
// saved.
XmlDocPtr BuildInterfaceFile(const XmlDocument& data, const XmlDocument& reference,
                             bool mitTageswerten, std::string_view exportTime) {
    const XsltParameter parameters[] = {
        {"p_InitDaten", reference.Root()},
        {"p_Datum", exportTime},
        {"p_ExportAll", std::string_view(mitTageswerten ? "1" : "0")},
    };
    return Stylesheet(kExportStylesheet).TransformToDocument(data, parameters);
}

} // namespace

std::string ExportTimeText(std::time_t time) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%d.%m.%Y %H:%M:%S", &local);
    return std::string(text.data(), length);
}

void ExportInterfaceFile(const XmlDocument& data, const XmlDocument& reference, bool mitTageswerten,
                         std::string_view exportTime, const std::filesystem::path& target) {
    XmlDocument interfaceFile;
    interfaceFile.Replace(BuildInterfaceFile(data, reference, mitTageswerten, exportTime));
    SaveXmlFile(interfaceFile, target);
}

void PrepareInterfaceFileConversion() {
    Stylesheet(kExportStylesheet);
    Stylesheet(kNachQuantStylesheet);
}

bool IsInterfaceFile(const XmlDocument& document) {
    const xmlNode* root = document.Root();
    return root && !root->ns && ElementName(root) == "kopf";
}

XmlDocPtr ConvertInterfaceFile(const XmlDocument& interfaceFile, const XmlDocument& reference) {
    const XsltParameter parameters[] = {{"p_InitDaten", reference.Root()}};
    return Stylesheet(kNachQuantStylesheet).TransformToDocument(interfaceFile, parameters);
}

std::string InterfaceFileToReport(const XmlDocument& interfaceFile, const XmlDocument& reference,
                                  std::string_view programVersion, XmlDocument& report) {
    report.Replace(ConvertInterfaceFile(interfaceFile, reference));
    xmlNode* root = report.Root();
    if (!root) {
        return FormatMessage(202); // not an interface file: nothing came out
    }
    SetAttr(root, "AppInfo", MessageText(kAppInfoText));
    SetAttr(root, "AppVersion", programVersion);
    std::string refusal = AcceptReport(report, programVersion);
    if (refusal.empty()) {
        RenumberIds(report);
    }
    return refusal;
}

} // namespace tavir
