#pragma once

#include <libxml/xpath.h>

#include <string_view>
#include <vector>

namespace tavir {

// A word (a run without blanks) longer than this many characters may break anywhere in a table
// cell; shorter ones keep whole, so that a cell of common words is as wide as before.
inline constexpr std::size_t kLongWord = 20;

// The text cut into runs: alternately text that wraps as usual and a long word, starting with
// the former (which may be empty). The runs end to end are the text.
std::vector<std::string_view> LongWordRuns(std::string_view text);

// The report function umbrechbar(text): the text as nodes to copy into a cell, each long word in
// a span of class "lang" (the page lets it break anywhere), every other run a plain text node.
void Umbrechbar(xmlXPathParserContext* parser, int argumentCount);

} // namespace tavir
