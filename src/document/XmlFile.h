#pragma once

#include "document/XmlParse.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// Far beyond any real report (200 stations with a full year of daily values stay under 10 MB),
// and small enough that a file cannot make the program run out of memory. Counted without the ID
// attributes and the blanks between elements, which every save writes anew (FileLimits).
constexpr std::uintmax_t kMaxReportFileBytes = 100u * 1024u * 1024u;
// The export writes each value of a report as an element of its own, which makes an interface
// file about 3.6 times the report (60 MB with daily values become 218 MB). An interface file
// (extension .wve) may be as large as the export of the largest report.
constexpr std::uintmax_t kMaxInterfaceFileBytes = 4 * kMaxReportFileBytes;

// Loads an XML file into document, which keeps its old content when the file is missing, cannot
// be read, is too large or of too many tiny nodes for the kind its content shows (FileLimits),
// not well-formed, declares entities or attributes in a document type declaration, or holds an
// element with too many attributes; message then holds the German text for the user, with the
// reason (the system's, or the parser's with line and column) after a blank line. The file is
// read as it lies on disk (nothing is decompressed); the parser fetches nothing from the network,
// loads no DTD, substitutes no entities and keeps libxml2's size limits. grandchild, when given,
// is handed each grandchild of the root as it is parsed (ParsedGrandchild).
bool LoadXmlFile(XmlDocument& document, const std::filesystem::path& path, std::string& message,
                 const ParsedGrandchild& grandchild = {});

// Loads the bytes of a file the same way; false, with document unchanged, when they are more
// than an interface file may hold or are refused as a file's bytes would be.
bool LoadXmlBytes(XmlDocument& document, std::string_view bytes);

// Loads an XML text embedded in the program (its number names it in the message).
bool LoadXmlResource(XmlDocument& document, std::string_view text, int number,
                     std::string& message);

// The bytes SaveXmlFile writes: ISO-8859-1, characters beyond Latin-1 as character references.
std::string XmlFileBytes(const XmlDocument& document);

// Writes the document as ISO-8859-1 (characters beyond Latin-1 as character references) by the
// safe save of SafeSave.h: a new file beside the target, flushed to the disk, replaces the target
// only once it is complete and keeps its owner, mode, access list and extended attributes; a file
// that a new one cannot replace is written in place with its old content kept until the new one
// is on disk. Throws XmlError with a German text when that fails.
void SaveXmlFile(const XmlDocument& document, const std::filesystem::path& path);

// The same, but only under a name that is free: a file there, also one that appears while this
// one is written, stays as it is, and XmlError says so.
void SaveNewXmlFile(const XmlDocument& document, const std::filesystem::path& path);

// Writes the bytes the same safe way (a page or a PDF document, for instance).
void SaveFileBytes(std::string_view bytes, const std::filesystem::path& path);

} // namespace tavir
