#pragma once

#include <string_view>

namespace tavir {

// The text of the embedded page stylesheet with this number; empty for a number that has none
// (yet).
std::string_view ReportStylesheet(int number);
// The text of an embedded report stylesheet by its file name, which is how the pages include
// the shared frame ("Seitenrahmen.xsl"); empty for any other name.
std::string_view ReportStylesheetNamed(std::string_view fileName);

} // namespace tavir
