#include "exchange/InterfaceFile.h"

#include "document/ElementIds.h"
#include "document/FileLimits.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "document/XmlParse.h"
#include "document/XsltStylesheet.h"
#include "exchange/ExportFunctions.h"
#include "exchange/ReportFromInterfaceFile.h"
#include "exchange/Stylesheets.h"

#include <libxml/parserInternals.h>

#include <array>
#include <new>
#include <optional>
#include <string>

namespace tavir {
namespace {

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

// The bytes of the document, written as SaveXmlFile writes it, if they are at most maxBytes;
// the writing stops at the first byte beyond them.
std::optional<std::uintmax_t> BytesWithin(const XmlDocument& document, std::uintmax_t maxBytes) {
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
    if (xmlSaveFormatFileTo(out, document.get(), "ISO-8859-1", 1) < 0 || count.bytes > maxBytes) {
        return std::nullopt;
    }
    return count.bytes;
}

// The elements from node on, with those below them, and their attributes.
void CountElements(const xmlNode* node, std::uint64_t& elements, std::uint64_t& attributes) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        ++elements;
        for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            ++attributes;
        }
        CountElements(node->children, elements, attributes);
    }
}

// Whether the reader would refuse the file for the tree its elements and attributes take.
bool TreeTooLargeWhenRead(const XmlDocument& interfaceFile, std::uintmax_t bytes) {
    std::uint64_t elements = 0;
    std::uint64_t attributes = 0;
    CountElements(interfaceFile.get()->children, elements, attributes);
    return TreeTooLargeForFile(elements, attributes, bytes);
}

// The length of the comment's text when the file is read again: a character beyond Latin-1 is
// written, and read back, as a character reference.
std::size_t LengthReadBack(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int units = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = units == 1 ? lead : lead & (0x7Fu >> units);
        for (int k = 1; k < units && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        length += code < 0x80 ? 1 : code < 0x100 ? 2 : 3 + std::to_string(code).size();
        i += static_cast<std::size_t>(units);
    }
    return length;
}

// The refusal of the way back's parser that the file would meet, if any: the header gains three
// attributes on the way out, beyond the most an element may carry, and the comment holds all of
// the root's attributes, beyond the longest comment libxml2 reads.
std::optional<std::string> RefusalReadingBack(const XmlDocument& interfaceFile) {
    const xmlNode* kopf = interfaceFile.Root();
    std::size_t attributes = 0;
    for (const xmlAttr* attribute = kopf ? kopf->properties : nullptr; attribute;
         attribute = attribute->next) {
        ++attributes;
    }
    if (attributes > kMaxAttributesPerElement) {
        return FormatMessage(message::kHeaderTooWide,
                             {static_cast<long long>(kMaxAttributesPerElement)});
    }
    for (const xmlNode* node = interfaceFile.get()->children; node; node = node->next) {
        if (node->type == XML_COMMENT_NODE && node->content &&
            LengthReadBack(reinterpret_cast<const char*>(node->content)) > XML_MAX_TEXT_LENGTH) {
            return FormatMessage(message::kCommentTooLong,
                                 {static_cast<long long>(XML_MAX_TEXT_LENGTH)});
        }
    }
    return std::nullopt;
}

[[noreturn]] void ThrowTooLarge(std::uintmax_t maxBytes) {
    throw XmlError(
        FormatMessage(message::kExportTooLarge, {static_cast<long long>(maxBytes / kMegabyte)}));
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
    if (std::optional<std::string> refusal = RefusalReadingBack(interfaceFile)) {
        throw XmlError(*refusal);
    }
    const std::optional<std::uintmax_t> bytes = BytesWithin(interfaceFile, maxBytes);
    if (!bytes) {
        ThrowTooLarge(maxBytes);
    }
    if (TreeTooLargeWhenRead(interfaceFile, *bytes)) {
        throw XmlError(FormatMessage(message::kTreeTooLarge,
                                     {static_cast<long long>(kMaxTreeBytesPerFileByte)}));
    }
    SaveXmlFile(interfaceFile, target);
}

void PrepareInterfaceFileConversion() {
    Stylesheet(kExportStylesheet);
}

bool IsInterfaceFile(const XmlDocument& document) {
    const xmlNode* root = document.Root();
    return root && !root->ns && ElementName(root) == "kopf";
}

XmlDocPtr ConvertInterfaceFile(const XmlDocument& interfaceFile, const XmlDocument& reference) {
    return ReportFromInterfaceFile(interfaceFile, reference.Root());
}

std::string InterfaceFileToReport(const XmlDocument& interfaceFile, const XmlDocument& reference,
                                  std::string_view programVersion, XmlDocument& report) {
    report.Replace(ConvertInterfaceFile(interfaceFile, reference));
    xmlNode* root = report.Root();
    if (!root) {
        return FormatMessage(
            message::kFileFormatInvalid); // not an interface file: nothing came out
    }
    SetAttr(root, "AppInfo", MessageText(message::kAppInfoText));
    SetAttr(root, "AppVersion", programVersion);
    std::string refusal = AcceptReport(report, programVersion);
    if (refusal.empty()) {
        RenumberIds(report);
    }
    return refusal;
}

} // namespace tavir
