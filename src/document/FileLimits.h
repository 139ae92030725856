#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;
struct MarkupCounts;

// What the reader takes, and so what every writer of a report may write: the limits of a file
// before it is parsed, by the kind of its content.

// An interface file begins with its root element kopf; any other file is taken for a report.
enum class FileKind { Report, InterfaceFile };

// The kind of the file by the root element in its first bytes (a report when it cannot be read
// or begins with more than a comment can hide).
FileKind KindOfFile(const std::filesystem::path& path);

// libxml2's tree takes about 20 to 26 times an ordinary report; a file whose elements and
// attributes would take more than this many times its size is refused before its tree is built.
constexpr std::uint64_t kMaxTreeBytesPerFileByte = 40;

// The most bytes a file of that kind may take on disk. A report is counted without its ID
// attributes and the white space between its elements, which the program writes anew on every
// save (a report of 93 MB without them comes to 124 MB with them); on disk it may take twice its
// limit.
std::uintmax_t MaxBytesOnDisk(FileKind kind);

// Why a file of that kind and size is not read (named by its path); empty when it may be.
std::string RefusalOfFileSize(FileKind kind, std::uintmax_t size, std::string_view pathText);

// Why the bytes of a file of that kind are refused before they are parsed (a report larger than
// its limit without IDs and white space, a tree of more than kMaxTreeBytesPerFileByte times the
// bytes); empty when the parser may have them.
std::string RefusalBeforeParsing(std::string_view bytes, FileKind kind, std::string_view pathText);
// The same with the bytes' markup counted already.
std::string RefusalBeforeParsing(std::string_view bytes, const MarkupCounts& counts, FileKind kind,
                                 std::string_view pathText);

// Whether the reader refuses a file of that many bytes whose elements and attributes besides
// their IDs are that many, for the tree they would take.
bool TreeTooLargeForFile(std::uint64_t elements, std::uint64_t attributesBesidesId,
                         std::uint64_t fileBytes);

// Every writer of a report calls one of these before it writes: they throw XmlError with the
// German reason, and nothing is to be written, when the reader would refuse the file.
void RefuseUnreadableReport(std::string_view bytes);
void RefuseUnreadableReport(const XmlDocument& report);

} // namespace tavir
