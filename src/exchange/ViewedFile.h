#pragma once

#include <filesystem>
#include <string>

namespace tavir {

class XmlDocument;

// Loads a file to be viewed or printed: a data file as it is, an interface file converted into
// the report it holds. The German message when the file does not load or is neither; data is
// then left as it was, or holds the file's document.
std::string LoadFileForViewing(const std::filesystem::path& path, const XmlDocument& reference,
                               XmlDocument& data);

} // namespace tavir
