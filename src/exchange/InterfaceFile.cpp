#include "exchange/InterfaceFile.h"

#include "document/ElementIds.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "document/XsltStylesheet.h"
#include "exchange/ExportFunctions.h"
#include "exchange/Stylesheets.h"

#include <array>
#include <new>
#include <string>

namespace tavir {
namespace {

constexpr int kAppInfoText = 103;
constexpr int kExportTooLarge = 5126;
constexpr std::uintmax_t kMegabyte = 1024 * 1024;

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

// Whether the document, written as SaveXmlFile writes it, takes at most maxBytes; the writing
// stops at the first byte beyond them.
bool FitsInBytes(const XmlDocument& document, std::uintmax_t maxBytes) {
    struct Count {
        std::uintmax_t bytes = 0;
        std::uintmax_t maxBytes;
    } count{.maxBytes = maxBytes};
    const auto add = [](void* context, const char*, int length) {
        auto* counted = static_cast<Count*>(context);
        counted->bytes += static_cast<std::uintmax_t>(length);
        return counted->bytes > counted->maxBytes ? -1 : length;
    };
    xmlOutputBuffer* out =
        xmlOutputBufferCreateIO(add, nullptr, &count, xmlFindCharEncodingHandler("ISO-8859-1"));
    if (!out) {
        throw std::bad_alloc(); // all it needs is a little memory
    }
    return xmlSaveFormatFileTo(out, document.get(), "ISO-8859-1", 1) >= 0 &&
           count.bytes <= maxBytes;
}

[[noreturn]] void ThrowTooLarge(std::uintmax_t maxBytes) {
    throw XmlError(FormatMessage(kExportTooLarge, {static_cast<long long>(maxBytes / kMegabyte)}));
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
                         std::string_view exportTime, const std::filesystem::path& target,
                         std::uintmax_t maxBytes) {
    XmlDocument interfaceFile;
    {
        // The values are most of the file: they are limited while they are made, so that a
        // hostile report cannot fill the memory; the whole file is counted before it is written.
        const ValueBytesLimit limit(maxBytes);
        try {
            interfaceFile.Replace(BuildInterfaceFile(data, reference, mitTageswerten, exportTime));
        } catch (const XmlError&) {
            if (limit.Exceeded()) {
                ThrowTooLarge(maxBytes);
            }
            throw;
        }
    }
    if (!FitsInBytes(interfaceFile, maxBytes)) {
        ThrowTooLarge(maxBytes);
    }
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
