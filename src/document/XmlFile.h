#pragma once

#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// Loads an XML file into document, which keeps its old content when the file is missing or not
// well-formed; message then holds the German text for the user. The parser fetches nothing from
// the network, loads no DTD, substitutes no entities and keeps libxml2's size limits.
bool LoadXmlFile(XmlDocument& document, const std::string& path, std::string& message);

// Loads an XML text embedded in the program (its number names it in the message).
bool LoadXmlResource(XmlDocument& document, std::string_view text, int number,
                     std::string& message);

// Writes the document as ISO-8859-1 (characters beyond Latin-1 as character references) into a
// new file beside the target and replaces the target only once that file is complete. Throws
// XmlError with a German text when the file system refuses.
void SaveXmlFile(const XmlDocument& document, const std::string& path);

} // namespace tavir
