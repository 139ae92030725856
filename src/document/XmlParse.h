#pragma once

#include "document/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavir {

// The elements of report and interface files carry a few dozen attributes, and an ID. libxml2
// compares each attribute of a start tag with all before it, so tens of thousands in one tag would
// hold the parse for minutes; a file with more than this besides the ID is refused before it is
// parsed.
constexpr std::size_t kMaxAttributesPerElement = 1000;

enum class ParseRefusal {
    None,
    // Not well-formed, no root element, or in an encoding whose markup the scan cannot read.
    NotWellFormed,
    // A document type declaration that declares entities or attributes: report and interface
    // files have none, and nothing of the file may come from one.
    DeclaresEntitiesOrAttributes,
    // A start tag with more than kMaxAttributesPerElement attributes besides ID.
    TooManyAttributes,
};

// Given each grandchild of the root element as soon as it is parsed whole, while the parse goes
// on: it may replace the element in its tree by another (xmlReplaceNode) and free it, so that a
// large document need not be held whole at once.
using ParsedGrandchild = std::function<void(xmlNode* element)>;

// Parses the bytes without network, DTD loading or entity substitution, with libxml2's size
// limits, and drops the white space between elements. parsed is set only when nothing refuses.
// For bytes that are not well-formed, reason (when given) gets the German reason of the first
// error, with its line and column where the parser names them.
ParseRefusal ParseXmlBytes(std::string_view bytes, XmlDocPtr& parsed, std::string* reason = nullptr,
                           const ParsedGrandchild& grandchild = {});

// What the markup of the bytes holds, counted in one pass as the parser would see it (UTF-8,
// Latin-1 and other 8-bit encodings, UTF-16 and UCS-4), before any tree is built. An attribute
// named ID is what RenumberIds writes on every element of a report.
struct MarkupCounts {
    bool readable = true; // false when the bytes declare an encoding whose markup is not ASCII's
    std::uint64_t elements = 0;
    std::uint64_t attributes = 0; // ID attributes included
    std::uint64_t mostAttributesBesidesId = 0;
    std::uint64_t idAttributes = 0;
    std::uint64_t idAttributeBytes = 0; // each with the blank before its name
    std::uint64_t blankBytes = 0;       // of the white space between markup
};
MarkupCounts CountMarkup(std::string_view bytes);

// The most attributes besides ID that one start tag of the bytes holds; -1 when they are not
// readable.
long long MostAttributesInOneTag(std::string_view bytes);

// The name of the first element that the bytes begin with, as far as they are ASCII ("?" for
// another character); empty when they hold no whole start tag.
std::string RootElementName(std::string_view head);

} // namespace tavir
