#include "document/FileLimits.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlParse.h"

#include <fstream>

namespace tavir {
namespace {

constexpr std::uintmax_t kMegabyte = 1024 * 1024;

// The export puts a comment of a line or two before the root element.
constexpr std::size_t kHeadBytes = 64 * 1024;

// What libxml2's tree takes on a 64-bit machine, with the allocator's own share, as measured: an
// element node, and an attribute with the text node of its value. Every element of a report gets
// an ID when it is opened.
constexpr std::uint64_t kElementBytes = 160;
constexpr std::uint64_t kAttributeBytes = 240;

// Small files take a little more per byte: the root, the header and their attributes.
constexpr std::uint64_t kTreeBytesAlwaysAllowed = 16 * kMegabyte;

long long MiB(std::uintmax_t bytes) {
    return static_cast<long long>(bytes / kMegabyte);
}

bool TreeTooLarge(const MarkupCounts& counts, std::size_t bytes) {
    return TreeTooLargeForFile(counts.elements, counts.attributes - counts.idAttributes, bytes);
}

// The bytes the limit of a report counts: without what each save writes anew.
std::uint64_t CountedReportBytes(std::string_view bytes, const MarkupCounts& counts) {
    return bytes.size() - counts.idAttributeBytes - counts.blankBytes;
}

} // namespace

bool TreeTooLargeForFile(std::uint64_t elements, std::uint64_t attributesBesidesId,
                         std::uint64_t fileBytes) {
    const std::uint64_t tree =
        elements * (kElementBytes + kAttributeBytes) + attributesBesidesId * kAttributeBytes;
    return tree > kTreeBytesAlwaysAllowed && tree > kMaxTreeBytesPerFileByte * fileBytes;
}

FileKind KindOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return RootElementName(head) == "kopf" ? FileKind::InterfaceFile : FileKind::Report;
}

std::uintmax_t MaxBytesOnDisk(FileKind kind) {
    return kind == FileKind::InterfaceFile ? kMaxInterfaceFileBytes : 2 * kMaxReportFileBytes;
}

std::string RefusalOfFileSize(FileKind kind, std::uintmax_t size, std::string_view pathText) {
    if (size <= MaxBytesOnDisk(kind)) {
        return {};
    }
    return kind == FileKind::InterfaceFile
               ? FormatMessage(message::kInterfaceFileTooLarge,
                               {pathText, MiB(kMaxInterfaceFileBytes)})
               : FormatMessage(message::kReportFileTooLarge, {pathText, MiB(kMaxReportFileBytes)});
}

std::string RefusalBeforeParsing(std::string_view bytes, FileKind kind, std::string_view pathText) {
    const MarkupCounts counts = CountMarkup(bytes);
    if (!counts.readable) {
        return {}; // the parser refuses it
    }
    if (kind == FileKind::Report && CountedReportBytes(bytes, counts) > kMaxReportFileBytes) {
        return FormatMessage(message::kReportFileTooLarge, {pathText, MiB(kMaxReportFileBytes)});
    }
    if (TreeTooLarge(counts, bytes.size())) {
        return FormatMessage(message::kTreeTooLargeToOpen,
                             {pathText, static_cast<long long>(kMaxTreeBytesPerFileByte)});
    }
    return {};
}

void RefuseUnreadableReport(std::string_view bytes) {
    const MarkupCounts counts = CountMarkup(bytes);
    if (bytes.size() > MaxBytesOnDisk(FileKind::Report)) {
        throw XmlError(FormatMessage(message::kWrittenTooLargeOnDisk,
                                     {MiB(MaxBytesOnDisk(FileKind::Report))}));
    }
    if (CountedReportBytes(bytes, counts) > kMaxReportFileBytes) {
        throw XmlError(FormatMessage(message::kWrittenTooLarge, {MiB(kMaxReportFileBytes)}));
    }
    if (counts.mostAttributesBesidesId > kMaxAttributesPerElement) {
        throw XmlError(FormatMessage(message::kWrittenTooManyAttributes,
                                     {static_cast<long long>(kMaxAttributesPerElement)}));
    }
    if (TreeTooLarge(counts, bytes.size())) {
        throw XmlError(FormatMessage(message::kTreeTooLarge,
                                     {static_cast<long long>(kMaxTreeBytesPerFileByte)}));
    }
}

void RefuseUnreadableReport(const XmlDocument& report) {
    RefuseUnreadableReport(XmlFileBytes(report));
}

} // namespace tavir
