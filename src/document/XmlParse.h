#pragma once

#include "document/XmlDocument.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavir {

// The elements of report and interface files carry a few dozen attributes. libxml2 compares each
// attribute of a start tag with all before it, so tens of thousands in one tag would hold the
// parse for minutes; a file with more than this is refused before it is parsed.
constexpr std::size_t kMaxAttributesPerElement = 1000;

enum class ParseRefusal {
    None,
    // Not well-formed, no root element, or in an encoding whose markup the scan cannot read.
    NotWellFormed,
    // A document type declaration that declares entities or attributes: report and interface
    // files have none, and nothing of the file may come from one.
    DeclaresEntitiesOrAttributes,
    // A start tag with more than kMaxAttributesPerElement attributes.
    TooManyAttributes,
};

// Parses the bytes without network, DTD loading or entity substitution, with libxml2's size
// limits, and drops the white space between elements. parsed is set only when nothing refuses.
// For bytes that are not well-formed, reason (when given) gets the German reason of the first
// error, with its line and column where the parser names them.
ParseRefusal ParseXmlBytes(std::string_view bytes, XmlDocPtr& parsed,
                           std::string* reason = nullptr);

// The most attributes that one start tag of the bytes holds, counted in one pass as the parser
// would see the markup (UTF-8, Latin-1 and other 8-bit encodings, UTF-16 and UCS-4); -1 when the
// bytes declare an encoding whose markup characters are not those of ASCII.
long long MostAttributesInOneTag(std::string_view bytes);

} // namespace tavir
