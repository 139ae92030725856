#pragma once

#include "document/XmlParse.h"
#include "exchange/UnplacedValues.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavir {

class XmlDocument;

// The one loader of the program's files, which tells a data file from an interface file by its
// content, whatever its name: an interface file is converted into the report it holds, and
// unplaced, when given, receives its values that the report does not keep as the file gives them.

// A file to be viewed or printed: a data file as it is. The German message when the file does
// not load or is neither; data is then left as it was, or holds the file's document. grandchild,
// when given, is handed each grandchild of the file's root as it is parsed (ParsedGrandchild),
// of an interface file too, which is converted once it is parsed whole.
std::string LoadFileForViewing(const std::filesystem::path& path, const XmlDocument& reference,
                               XmlDocument& data, std::vector<UnplacedValue>* unplaced = nullptr,
                               const ParsedGrandchild& grandchild = {});

// A report as the editor opens it: accepted by the load rules of an opened file, numbered.
// Returns why it was refused (data must not be used then), else empty.
std::string LoadFileAsReport(const std::filesystem::path& path, const XmlDocument& reference,
                             std::string_view programVersion, XmlDocument& data,
                             std::vector<UnplacedValue>* unplaced = nullptr);

} // namespace tavir
