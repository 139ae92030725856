#pragma once

#include <string>
#include <string_view>

// Literals for data that a report page hands to its scripts. They are written into a <script>
// element, where the HTML parser ends the script at the first "</script" whatever the JavaScript
// means, so a literal must not contain "<" at all.

namespace tavir {

// The text (UTF-8) as a JSON string literal with its quotes. Backslash, quote and control
// characters are escaped as JSON needs; <, >, & and the line separators U+2028/U+2029 as \uXXXX,
// so the literal can neither end the script element nor break older JavaScript parsers.
std::string JsonStringLiteral(std::string_view text);

// A stored value as a JSON number: surrounding blanks ignored, a decimal comma read as a point,
// optional minus, digits with at most one separator (the form of an XPath number). Anything
// else, and a number too large for a double, gives "null", which the charts do not plot.
std::string JsonNumberLiteral(std::string_view text);

} // namespace tavir
