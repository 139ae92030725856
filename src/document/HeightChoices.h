#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// Day of HeightChoices that stands for the end of the month.
inline constexpr int kEndOfMonth = -1;

// The heights (NN+m) of the station's measuring points surveyed on or before the day of the
// month in the observation year, ascending by value, each with a decimal comma; a height measured
// twice is offered twice. A point without a readable survey date counts as surveyed long ago.
// kEndOfMonth means day 31, for every month; any other day must make a calendar date. Nothing is
// offered for day 0, a date that does not exist, or an observation year outside 1000..9999.
std::vector<std::string> HeightChoices(const XmlDocument& data, const xmlNode* station, int day,
                                       int month);

} // namespace tavir
