#pragma once

#include <string_view>

namespace tavir {

// The stylesheets of the exchange, numbered like the program's other embedded XML texts.
constexpr int kExportStylesheet = 142; // report -> interface file

// The text of an embedded stylesheet; empty for a number that has none.
std::string_view EmbeddedStylesheet(int number);
// The same by the stylesheet's file name ("Export.xsl").
std::string_view EmbeddedStylesheetNamed(std::string_view fileName);

} // namespace tavir
