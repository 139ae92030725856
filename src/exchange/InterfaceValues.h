#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavir {

// The mw elements of one station of the interface file, already serialised, each followed by
// its line feed: the annual totals and the maximum daily values in document order, then
// the monthly values sorted by quantity and month, then, with mitTageswerten, the daily values
// sorted by quantity, month and day. Every non-blank "mg_" attribute of a value row is one mw
// with the Code and Einheit of the reference quantity whose Attr is the attribute's name.
// Days and months are read as the plausibility check reads them (DayOrMonthNumber) and sorted
// as XSLT sorts numbers (one that is no number first), and texts are escaped as libxml2 escapes
// attribute values; characters beyond ASCII stay UTF-8 for the serialiser to encode.
// bytesLeft is what the elements may still take in the file; it is reduced by the least that
// the serialiser writes for them. Once they would take more, the writing stops (so that a
// hostile report cannot fill the memory) and the result is nothing.
std::optional<std::string> InterfaceValueElements(const xmlNode* station, std::string_view year,
                                                  const xmlNode* initDaten, bool mitTageswerten,
                                                  std::uintmax_t& bytesLeft);

} // namespace tavir
